// The road at the table by taps alone against the practice servers, in both halls: time-outs that stand the player
// up, looking on and sitting again, a buy-in from the box, changing table and leaving.
#include "Classes/UILayer/LobbyScreens.h"

#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/ChairItem.h"
#include "UILayer/Table/GameView.h"

#include <stage/Slider.h>

#include <string>

namespace
{

// The hall decides the way in, the room numbers and the screen that leaving goes back to; the rest
// of the road is the same for both.
enum class Hall
{
    Holdem,
    AllIn,
};

struct TableRoad : LobbyScreens, testing::WithParamInterface<Hall>
{
    // Turns game seconds into frames: a wait of 20 s is at most 600 frames.
    static constexpr int FramesPerSecond = 30;

    /// Frames until the condition holds, for at most that much game time.
    bool playUntil(const std::function<bool()>& done, int seconds)
    {
        // A frame runs before the condition is first looked at, so a state left over from before a
        // tap gets one frame to change. Zero seconds give false without a look.
        for (int frame = 0; frame < seconds * FramesPerSecond; ++frame)
        {
            settle(1);
            if (done())
                return true;
        }
        return false;
    }

    CGameView* table() { return CGameModule::instance()->get_m_gameView(); }
    // The view is tested before its chair is read, since there is none in the lobby. The chair has
    // to be real too: an onlooker has a table but no chair.
    bool atTable() { return seated() && table() && isChair(static_cast<ChairId>(table()->getMyChairID())); }
    bool lookingOn()
    {
        const CMD_GR_UserData* me = CUserManager::instance()->getMeUserData();
        // Both sides must agree, the user's status and the view without a chair. While the change
        // is under way one may be ahead of the other.
        return me && me->cbUserStatus == static_cast<std::uint8_t>(UserStatus::LookingOn) && table() &&
               !isChair(static_cast<ChairId>(table()->getMyChairID()));
    }
    std::uint16_t roomId() { return static_cast<std::uint16_t>(CRoomPlazaManager::instance()->getCurRoomID()); }
    std::uint32_t me() { return CUserManager::instance()->getGlobalUserID(); }
    // The mode alone is not enough: the call button has to show as well, or a tap on it would
    // miss.
    bool ownTurn() { return table() && table()->getControlMode() == ControlMode::OwnTurn && showing("btn_call"); }

    /// Into a room of the hall and onto a seat, by the hall's own way in.
    void sitDown()
    {
        // A failed ASSERT leaves this method but not the test that called it, so the later steps
        // still run and fail in their turn.
        logInAsGuest();
        if (GetParam() == Hall::Holdem)
            ASSERT_TRUE(harness.tap("btn_playnow"));
        else
        {
            ASSERT_TRUE(harness.tap("btn_allinTables"));
            // The rooms come after the tap, and the loading cover would take the next one, so both
            // are waited for.
            ASSERT_TRUE(runUntil([&] { return harness.showing("btn_room") && !ui().isLoadingShown(); }));
            ASSERT_TRUE(harness.tap("btn_room"));
        }
        ASSERT_TRUE(playUntil([&] { return atTable(); }, 30)) << harness.widgets();
        // Whole division drops the last two digits: rooms 2100 to 2199 belong to the all-in hall
        // and others do not.
        EXPECT_EQ(roomId() / 100 == 21, GetParam() == Hall::AllIn) << roomId();
    }

    void tapMenu(std::string_view item)
    {
        ASSERT_TRUE(harness.tap("btn_gameMenu"));
        settle(FramesPerSecond / 2);
        ASSERT_TRUE(harness.tap(item)) << item;
        settle(FramesPerSecond / 3);
    }

    /// A tap on the head of the first empty seat that shows.
    bool tapEmptySeat()
    {
        // The chairs are tried in order, and one that is taken, hidden or without a head on screen
        // is passed over. False means that nothing was tapped.
        for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        {
            CChairItem* seat = table()->getChairItem(chair);
            stage::Node* head = seat ? seat->findByName("img_userIco") : nullptr;
            if (!seat || !seat->isEmptyChair() || !seat->isVisible() || !head || !head->parent())
                continue;
            // The box is in the coordinates of the head's parent, so the parent converts its
            // middle to the screen. Converting with the head itself would add its offset twice.
            const stage::Rect box = head->boundingBox();
            harness.tap(head->parent()->convertToWorldSpace(
                {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}));
            return true;
        }
        return false;
    }

    /// Plays on, calling at each turn, until a hand that the player was dealt into has ended.
    bool playAHand()
    {
        const CGameManager* game = CGameManager::instance();
        bool dealt = false;
        return playUntil(
            [&] {
                if (ownTurn())
                    harness.tap("btn_call");
                const ChairId chair = game->getMeChairID();
                const bool playing = game->getGameStatus() == GAME_STATUS_PLAYING;
                // Once set, dealt stays set, because the player's status may be cleared when the
                // hand ends. A hand that was running when he sat down, without him, does not
                // count, so the wait goes on to the next.
                dealt = dealt || (playing && isChair(chair) && game->get_m_cbPlayStatus(chair) != 0);
                return dealt && !playing;
            },
            120);
    }

    /// After the chips have flown, the own seat shows what the room server holds for the player at the table.
    void expectOwnStackIsTheServers()
    {
        // The three seconds, 90 frames, let the chips land first; before that the seat may still
        // show the older amount.
        settle(3 * FramesPerSecond);
        ASSERT_TRUE(atTable());
        // The stack is empty when the room holds no seat for the user, so it is tested before it
        // is read.
        const auto stack = servers.room(roomId())->stackOf(me());
        ASSERT_TRUE(stack);
        const CChairItem* seat = table()->getChairItem(table()->getMyChairID());
        ASSERT_TRUE(seat);
        EXPECT_EQ(seat->getCurrentScore(), *stack);
    }
};

TEST_P(TableRoad, ThreeTimeOutsStandThePlayerUpAndATapOnAnEmptySeatSitsHimAgain)
{
    sitDown();
    // The player never acts: each of his turns runs out and folds his hand.
    ASSERT_TRUE(playUntil([&] { return lookingOn(); }, 600)) << harness.widgets();
    // One second lets the controls go away after the change of status.
    settle(FramesPerSecond);
    EXPECT_FALSE(showing("btn_call")) << "an onlooker has no actions";
    // The hand goes on in front of the onlooker.
    ASSERT_TRUE(playUntil([&] { return CGameManager::instance()->getGameStatus() == GAME_STATUS_PLAYING; }, 60));

    ASSERT_TRUE(tapEmptySeat()) << harness.widgets();
    ASSERT_TRUE(playUntil([&] { return atTable(); }, 20));
    ASSERT_TRUE(playAHand());
    expectOwnStackIsTheServers();
}

TEST_P(TableRoad, LookingOnFromTheMenuAndSittingAgain)
{
    sitDown();
    // A hand is played out first, so that the player stands up between hands and not in the middle
    // of one.
    ASSERT_TRUE(playAHand());
    tapMenu("btn_standUp");
    ASSERT_TRUE(harness.tap("btn_ok")) << "standing up asks first";
    ASSERT_TRUE(playUntil([&] { return lookingOn(); }, 20));
    EXPECT_EQ(servers.room(roomId())->stackOf(me()), std::nullopt) << "an onlooker has no stack at the table";

    ASSERT_TRUE(tapEmptySeat());
    ASSERT_TRUE(playUntil([&] { return atTable(); }, 20));
    ASSERT_TRUE(playAHand());
    expectOwnStackIsTheServers();
}

TEST_P(TableRoad, ABuyInFromTheBoxBetweenHandsSetsTheStack)
{
    sitDown();
    ASSERT_TRUE(playAHand());
    const tagGameServer* room = CRoomPlazaManager::instance()->getCurGameServer();
    ASSERT_TRUE(room);
    // The time between two hands is short, so the steps to the box wait only half a second each.
    // Longer waits could run into the next hand.
    settle(FramesPerSecond / 2);
    ASSERT_TRUE(harness.tap("btn_myChip"));
    settle(FramesPerSecond / 2);
    // The knob dragged past the right end asks for the room's most.
    auto* slider = showing<stage::Slider>("slider");
    ASSERT_TRUE(slider) << harness.widgets();
    // The drag starts at the slider's middle and ends 40 past its right edge, at one height, so
    // the value is held at its top whatever the slider's width.
    const stage::Rect box = slider->boundingBox();
    const float middle = box.origin.y + box.size.height / 2;
    harness.drag(slider->parent()->convertToWorldSpace({box.origin.x + box.size.width / 2, middle}),
                 slider->parent()->convertToWorldSpace({box.origin.x + box.size.width + 40, middle}));
    ASSERT_TRUE(harness.tap("btn_ok"));
    settle(FramesPerSecond / 2);
    // Chips bet in a new hand would already be missing from the stack, so the comparison below
    // holds only between hands.
    ASSERT_NE(CGameManager::instance()->getGameStatus(), GAME_STATUS_PLAYING) << "the next hand came too soon";
    // The room's limit counts unless the account holds less: a limit of 5000 with 3000 chips gives
    // 3000.
    const std::int64_t most = std::min<std::int64_t>(room->lMaxEnterScore, servers.accounts().byUser(me())->chips);
    EXPECT_EQ(servers.room(roomId())->stackOf(me()), most);
    expectOwnStackIsTheServers();
    ASSERT_TRUE(playAHand());
    expectOwnStackIsTheServers();
}

TEST_P(TableRoad, ChangingTableSeatsThePlayerAtAnotherTable)
{
    sitDown();
    ASSERT_TRUE(playAHand());
    // The number is noted before the change, since being at a table again would also be true of
    // the old one.
    const std::uint16_t first = table()->getTableID();
    tapMenu("btn_changeTable");
    ASSERT_TRUE(playUntil([&] { return atTable() && table()->getTableID() != first; }, 30)) << harness.widgets();
    ASSERT_TRUE(playAHand());
    expectOwnStackIsTheServers();
}

TEST_P(TableRoad, LeavingGoesBackToOneLobbyOrTheRoomListWithTheServersChips)
{
    sitDown();
    ASSERT_TRUE(playAHand());
    settle(FramesPerSecond);
    tapMenu("btn_return");
    // The question before leaving may or may not come, so it is answered only if it shows.
    if (showing("btn_ok"))
        ASSERT_TRUE(harness.tap("btn_ok"));
    const bool lobby = GetParam() == Hall::Holdem;
    ASSERT_TRUE(playUntil(
        [&] { return !table() && harness.showing(lobby ? "btn_playnow" : "btn_room") && !ui().isLoadingShown(); }, 20))
        << harness.widgets();
    // The widgets are counted in the text of the whole tree. The name is searched with its quotes,
    // so pnl_plaza does not match a longer name, and stepping one character on finds the next hit.
    const std::string widgets = harness.widgets();
    const auto count = [&](std::string_view name) {
        std::size_t found = 0;
        for (std::size_t at = 0; (at = widgets.find("\"name\":\"" + std::string(name) + "\"", at)) != std::string::npos;
             ++at)
            ++found;
        return found;
    };
    // A count of two would mean that a screen was built again over one that had not been taken
    // away.
    EXPECT_EQ(count("pnl_topControl"), 1u);
    EXPECT_EQ(count(lobby ? "pnl_plaza" : "pnl_roomPlaza"), 1u);
    const auto account = servers.accounts().byUser(me());
    ASSERT_TRUE(account);
    // The new chips reach the client by a message that may come after the screen, so the two
    // amounts are given ten seconds to agree.
    EXPECT_TRUE(playUntil([&] { return CUserManager::instance()->getGlobalUserData().lScore == account->chips; }, 10))
        << CUserManager::instance()->getGlobalUserData().lScore << " shown, " << account->chips << " held";
}

// Runs every test of the suite once for each hall and ends its name with the hall's, as in
// Halls/TableRoad.LookingOnFromTheMenuAndSittingAgain/Holdem. The names must differ and hold
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Halls, TableRoad, testing::Values(Hall::Holdem, Hall::AllIn),
                         [](const testing::TestParamInfo<Hall>& hall) {
                             return hall.param == Hall::Holdem ? std::string("Holdem") : std::string("AllIn");
                         });

}
