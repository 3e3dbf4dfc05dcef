/*
 * Takes a guest or a social login through the lobby, the room halls and Play Now against the
 * practice servers. The usual road is a login by logInWith, a tap on a hall or Play Now, then a
 * wait for a seat or a message box. Other tests step in midway, with a dead web address, a refusal
 * called on the room manager or a prepared login answer, and check that the player is left with a
 * usable screen and no loading mask.
 */
#include "../LobbyScreens.h"

#include "Core/VxJson.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/LoginModule/LoginModule.h"
#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/MyServerList.h"
#include "Platform/ServerListRequest.h"
#include "PracticeServers.h"
#include "UILayer/Login/LoginView.h"
#include "core/RoomCatalog.h"

#include <stage/Button.h>
#include <stage/Clock.h>
#include <stage/Java.h>
#include <stage/Label.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>

namespace
{

using namespace std::chrono_literals;

/// The centres of the first two rooms of a level: the open junior room and the closed one beside it.
constexpr stage::Vec2 FirstRoom{189, 400}, ClosedRoom{189 + 378, 400};

TEST_F(LobbyScreens, AGuestReachesTheLobbyWithTheTopBar)
{
    logInAsGuest();
    // The result is not checked here, so that on a timeout the comparison below reports the text
    // that was really shown.
    runUntil([&] { return textOf("lab_bmf_chip") == "100,000"; });
    shot("lobby");
    EXPECT_EQ(textOf("lab_bmf_chip"), "100,000");
    EXPECT_NE(textOf("lab_userName"), "");
    EXPECT_NE(showing("btn_setting"), nullptr);
    // The lobby's top bar has settings and no return button; in the hall it is the other way
    // round.
    EXPECT_EQ(showing("btn_return"), nullptr);
    EXPECT_FALSE(showing<stage::Button>("btn_tournament")->enabled());
    EXPECT_EQ(CRoomPlazaManager::instance()->getRoomCount(), practice::practiceRooms().size());
}

TEST_F(LobbyScreens, FacebookAndGooglePlusLoginsReachTheLobby)
{
    for (const std::string_view button : {"btn_facebookLogin", "btn_googleLogin"})
    {
        logInWith(button);
        EXPECT_EQ(textOf("lab_bmf_chip"), "100,000") << button;
        // The login type is 1 after the Facebook button and 4 after the Google one.
        EXPECT_EQ(MyServerList::instance()->getLoginType(), button == "btn_facebookLogin" ? 1 : 4);
        // Back to the login screen for the next kind, as switching accounts does.
        CGameStateManager* states = CGameStateManager::instance();
        // logInWith begins by waiting for its button, which shows only on the login screen, so the
        // second pass depends on this change of state.
        states->changeState(states->GetLoginState());
    }
}

/// The web services are down: nothing listens where the game asks.
struct LobbyScreensWithoutWeb : LobbyScreens
{
    // Only the web address differs from the base fixture; the practice servers are still
    // constructed.
    LobbyScreensWithoutWeb() : LobbyScreens("http://127.0.0.1:1/") {}
};

TEST_F(LobbyScreensWithoutWeb, ALoginSaysSoAndLeavesTheLoginScreenUsable)
{
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    ASSERT_TRUE(harness.tap("btn_guestLogin"));
    ASSERT_TRUE(runUntilShowing("txa_msgContent"));
    harness.run(1);
    shot("web_down");
    // Only the start is compared, which leaves the detail inside the brackets free.
    EXPECT_THAT(textOf("txa_msgContent"), testing::StartsWith("Could not reach the game service ("));
    EXPECT_FALSE(ui().isLoadingShown());
    ASSERT_TRUE(harness.tap("btn_ok"));
    // The box must be gone before the login button under it is looked for.
    ASSERT_TRUE(runUntil([&] { return !harness.showing("txa_msgContent"); }));
    EXPECT_NE(showing("btn_guestLogin"), nullptr);
    EXPECT_TRUE(inState(CGameStateManager::instance()->GetLoginState()));
}

TEST_F(LobbyScreens, TheHoldemHallListsItsLevelsAndAChosenRoomEndsInASeat)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_holdTables"));
    ASSERT_TRUE(runUntilShowing("btn_room"));
    shot("rooms_junior");
    EXPECT_NE(showing("btn_return"), nullptr) << "the top bar leads back";
    EXPECT_EQ(showing("btn_setting"), nullptr);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr("Blinds:50/100"));

    // The top bar's return button leads back to the one lobby, and the hall opens again.
    ASSERT_TRUE(harness.tap("btn_return"));
    ASSERT_TRUE(runUntilShowing("btn_playnow"));
    EXPECT_TRUE(inState(CGameStateManager::instance()->GetPlazaState()));
    ASSERT_TRUE(harness.tap("btn_holdTables"));
    ASSERT_TRUE(runUntilShowing("btn_room"));

    // Tapped by place, since the name btn_room does not say which room is meant.
    harness.tap(FirstRoom);
    ASSERT_TRUE(runUntil([&] { return seated(); }));
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoomID(), 1201);
    // The seat can be taken while the loading mask is still up, so the mask has a wait of its own.
    ASSERT_TRUE(runUntil([&] { return !ui().isLoadingShown(); }));
    shot("seated");
}

TEST_F(LobbyScreens, AClosedRoomAndTooFewChipsAreRefusedBeforeAnyConnection)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_holdTables"));
    ASSERT_TRUE(runUntilShowing("chb_senior"));
    ASSERT_TRUE(harness.tap("chb_senior"));
    // The blinds of the senior rooms show that the list has changed; a tap before that could land
    // on a junior room at the same place.
    ASSERT_TRUE(runUntil([&] { return harness.widgets().find("Blinds:5K/10K") != std::string::npos; }));
    shot("rooms_senior");

    harness.tap(ClosedRoom);
    ASSERT_TRUE(runUntilShowing("txa_msgContent"));
    EXPECT_EQ(textOf("txa_msgContent"), "This room is closed.");
    ASSERT_TRUE(harness.tap("btn_ok"));
    // Without this wait the next runUntilShowing could be met by the old box, and the second
    // refusal would go untested.
    ASSERT_TRUE(runUntil([&] { return !harness.showing("txa_msgContent"); }));

    harness.tap(FirstRoom);
    ASSERT_TRUE(runUntilShowing("txa_msgContent"));
    shot("too_few_chips");
    // The new guest's 100,000 chips do not reach the entry minimum of the first senior room.
    EXPECT_THAT(textOf("txa_msgContent"), testing::HasSubstr("enough chips"));
    // No current room means that the refusal came before a room was entered. The state below is
    // the game state all the same, because the hall belongs to it and not to the plaza state.
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoom(), nullptr);
    EXPECT_TRUE(inState(CGameStateManager::instance()->GetGameState()));
}

TEST_F(LobbyScreens, PlayNowEndsInASeatUnderTheLobby)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_playnow"));
    const bool sat = runUntil([&] { return seated(); });
    // On a failure the game's log goes to stderr before the assertion ends the test.
    if (!sat)
        for (const std::string& line : logged)
            std::fprintf(stderr, "%s\n", line.c_str());
    ASSERT_TRUE(sat);
    const CRoom* room = CRoomPlazaManager::instance()->getCurRoom();
    ASSERT_NE(room, nullptr);
    // Play Now picks the room itself, so the test checks the rule and not an id: the room is open
    // and its entry minimum, widened to 64 bits, is within the player's score.
    EXPECT_NE(room->getGameServer().wOpenFlag, 0);
    EXPECT_LE(std::int64_t{room->getGameServer().lMinEnterScore}, CUserManager::instance()->getGlobalUserData().lScore);
    EXPECT_TRUE(inState(CGameStateManager::instance()->GetGameState()));
    // The lobby and the top bar wait under the mask until the table has come up, and then go.
    ASSERT_TRUE(runUntil([&] { return !harness.showing("btn_playnow") && !ui().isLoadingShown(); }));
    EXPECT_EQ(showing("lab_bmf_chip"), nullptr);
    shot("play_now_seated");
}

TEST_F(LobbyScreens, APlayNowThatTheRoomRefusesLeavesOneLobbyAndOneTopBarAndNoMask)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_playnow"));
    // As a logon error or a refused seat does, before the room's answers come.
    CRoomPlazaManager::instance()->backToPlaza("refused");
    ASSERT_TRUE(runUntil([&] { return inState(CGameStateManager::instance()->GetPlazaState()); }));
    // One more second, so that a second lobby or top bar arriving late would be counted too.
    harness.run(1);
    const std::string shown = harness.widgets();
    // Counts how often a name occurs in the widget listing. The callers pass the quotes along, so
    // a longer name that contains this one is not counted.
    const auto count = [&](std::string_view name) {
        std::size_t found = 0;
        for (std::size_t at = shown.find(name); at != std::string::npos; at = shown.find(name, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("\"btn_playnow\""), 1u);
    EXPECT_EQ(count("\"lab_bmf_chip\""), 1u);
    EXPECT_FALSE(ui().isLoadingShown());
    // The quick-enter request must not outlive the refusal; the hall opened next has to list its
    // rooms.
    EXPECT_EQ(CUserManager::instance()->getQuickEnterFlag(), QuickEnter::None);
    ASSERT_TRUE(harness.tap("btn_holdTables")) << "the lobby still works";
    ASSERT_TRUE(runUntilShowing("btn_room"));
}

TEST_F(LobbyScreens, ClosedServersOrNoRoleNameShowTheirTextAndTakeTheMaskAway)
{
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    CLoginView* view = CLoginModule::instance()->getLoginView();
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* answer;
        const char* text;
    };
    // Each answer fails for one reason: the first has a role name but state 0, the second has
    // state 1 but an empty role name.
    const Case cases[] = {
        {R"({"data": {"loginServerIP": "127.0.0.1", "state": 0, "rolename": "tp1"}})",
         "The server is closed for maintenance. Please try again later."},
        {R"({"data": {"loginServerIP": "127.0.0.1", "state": 1, "rolename": ""}})",
         "Could not reach the game service (1010)"},
    };
    for (const Case& test : cases)
    {
        VxJson answer;
        ASSERT_TRUE(answer.loadContent(test.answer));
        // The parsed answer has to be in the data pool before the view is told that the request
        // has ended, because the view's choice of text depends on it.
        DataPool::getInstance()->get<ServerListData>()->parse(answer.getValue("data"));
        MyServerList::instance()->didGetLoginServerParam();
        // Puts up the mask by hand, as no request is running that would have shown it; otherwise
        // the check that it goes away would prove nothing.
        ui().ShowLoading(std::nullopt, 0, false);
        view->onLoginServerParamEnd(nullptr);
        ASSERT_TRUE(runUntilShowing("txa_msgContent"));
        EXPECT_EQ(textOf("txa_msgContent"), test.text);
        EXPECT_FALSE(ui().isLoadingShown()) << "the mask must not cover the dialog";
        ASSERT_TRUE(harness.tap("btn_ok"));
        ASSERT_TRUE(runUntil([&] { return !harness.showing("txa_msgContent"); }));
    }
}

TEST_F(LobbyScreens, TheAllInHallListsItsRoomsWithoutLevels)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_allinTables"));
    ASSERT_TRUE(runUntilShowing("btn_room"));
    shot("rooms_allin");
    // The room list is up by now, so a missing junior box means that this hall has no levels, not
    // that it is still loading.
    EXPECT_EQ(showing("chb_junior"), nullptr);
    EXPECT_THAT(textOf("lab_bmf_smailBlind"), testing::HasSubstr("100/200"));
}

}
