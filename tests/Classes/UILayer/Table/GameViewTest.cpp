// The table on screen against the practice room server, played by taps on its buttons.
#include "UILayer/Table/GameView.h"
#include "../../LogicLayer/GameManager/PracticeRoom.h"
#include "Harness.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/SavedCarry.h"

#include "Core/LanguageTemplate.h"
#include "Data/UserServiceRecords.h"

#include <stage/Director.h>
#include <stage/Files.h>
#include <stage/Layer.h>
#include <stage/Scene.h>
#include <stage/UserDefaults.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <fstream>
#include <unistd.h>

namespace table
{
namespace
{

/// The table's words, as the language table will give them.
constexpr std::string_view TableTexts = R"(<?xml version="1.0" encoding="UTF-8"?>
<language>
    <List Id="Call" t="Call"/>
    <List Id="Check" t="Check"/>
    <List Id="Fold" t="Fold"/>
    <List Id="Raise" t="Raise"/>
    <List Id="AllIn" t="All in"/>
    <List Id="CheckAndFold" t="Check or fold"/>
    <List Id="CallAny" t="Call any"/>
    <List Id="SmallBlind" t="Small blind"/>
    <List Id="BigBlind" t="Big blind"/>
    <List Id="WaitForStart" t="Waiting for the next hand"/>
    <List Id="Word_APot" t="Pot"/>
    <List Id="Word_TwoThirdsPot" t="2/3 pot"/>
    <List Id="Word_ThirdPot" t="1/3 pot"/>
    <List Id="Word_QuadrupleBigBlind" t="4x BB"/>
    <List Id="Word_TripleBigBlind" t="3x BB"/>
    <List Id="Word_DefaultCarry" t="Buy-in"/>
    <List Id="Word_TableNum" t="Table"/>
    <List Id="Word_Blind" t="Blinds"/>
</language>
)";

struct TableOnScreen : PracticeRoom
{
    explicit TableOnScreen(std::uint16_t roomId = 1201)
        : PracticeRoom(roomId),
          folder(std::filesystem::temp_directory_path() / ("tavo-table-on-screen-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder / "en_US");
        std::ofstream(folder / "en_US" / "language.xml") << TableTexts;
        stage::files::setAssetFolders({folder, TAVO_ASSETS_DIR});
        stage::files::setStorageFolder(folder / "storage");
        CLanguageTemplate::instance()->init("en_US/language.xml");
        scene = new stage::Scene;
        stage::Director::instance().runScene(scene);
        layer = stage::create<stage::Layer>();
        scene->addChild(layer);
        CGameModule::instance()->setRoot(layer);
        CGameModule::instance()->init();
        // Centre cards are placed by a count that moves once for each listener: the module is the only one.
        game->removeEventListener(&events);
        game->removeEventListener(&hand);
    }

    ~TableOnScreen() override
    {
        CGameModule::instance()->removeChildGameView();
        CGameModule::release();
        stage::Director::instance().end();
        CLanguageTemplate::release();
        std::filesystem::remove_all(folder);
    }

    void advance(Millis time) override { harness.run(std::chrono::duration<double>(time).count()); }

    CGameView* view() const { return CGameModule::instance()->get_m_gameView(); }

    /// The player acts by tapping the buttons that his turn brings up.
    void decide() override
    {
        if (!view() || view()->getControlMode() != ControlMode::OwnTurn || !harness.showing("btn_call"))
            return;
        harness.run(0.4); // the buttons slide in
        const char* button = taps[static_cast<std::size_t>(tapped++) % taps.size()];
        // The fixed raises go when no raise is left to make.
        if (!harness.showing(button))
            button = "btn_call";
        EXPECT_TRUE(harness.tap(button)) << button;
        tappedNames.emplace_back(button);
    }

    std::filesystem::path folder;
    Harness harness;
    stage::Scene* scene = nullptr;
    stage::Layer* layer = nullptr;
    std::vector<const char*> taps{"btn_call", "btn_raise", "btn_call", "btn_fixedValueRaise_1", "btn_call"};
    int tapped = 0;
    std::vector<std::string> tappedNames;
};

TEST_F(TableOnScreen, APlayerSeesTheHandsAndPlaysThemByTaps)
{
    logOn();
    playUntil([this] { return handsEnded >= 4 && tapped >= 4; }, 10min);
    ASSERT_TRUE(view());
    EXPECT_GE(handsEnded, 4);
    EXPECT_GE(tapped, 4);
    EXPECT_FALSE(outbox.closed);
    const ChairId own = room.getMeUserData()->wChairID;
    CChairItem* seat = view()->getChairItem(own);
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->position(), CChairItem::DisplayPositions[0]) << "the player's seat turned to the bottom";
    EXPECT_EQ(seat->getUserId(), room.self);

    // A shot in the middle of a hand.
    playUntil([this] { return game->getGameStatus() == GAME_STATUS_PLAYING && game->Get_m_iSeqCenterCard() >= 3; },
              3min);
    harness.run(1.5);
    EXPECT_TRUE(harness.shot("table-play.png"));
}

TEST_F(TableOnScreen, ASeatThatComesBeforeTheTableBuiltAheadIsWholeOpensTheWholeTable)
{
    logOn();
    CGameModule::instance()->prepareTable();
    // The logon's answer, the sit-down and the seat, with no frame between to build any part of the table.
    for (int trip = 0; trip < 2; ++trip)
    {
        deliverToServer(20);
        drainClient();
    }
    ASSERT_TRUE(view());
    EXPECT_TRUE(isChair(static_cast<ChairId>(view()->getMyChairID())));
    harness.run(1);
    for (const char* part : {"img_felt", "btn_msg", "img_poker_1"})
        EXPECT_TRUE(view()->findByName(part)) << part;
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        EXPECT_TRUE(view()->getChairItem(chair)) << "chair " << chair;
    playUntil([this] { return handsEnded >= 1 && tapped >= 1; }, 3min);
    EXPECT_GE(tapped, 1);
}

TEST_F(TableOnScreen, EachSeatShowsItsPlayersHead)
{
    logOn();
    playUntil([this] { return handsEnded >= 1; }, 3min);
    ASSERT_TRUE(view());
    std::set<std::string> heads;
    int seated = 0;
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
    {
        CChairItem* seat = view()->getChairItem(chair);
        if (!seat || seat->isEmptyChair() || !room.users.contains(seat->getUserId()))
            continue;
        const CMD_GR_UserData& user = room.users.at(seat->getUserId());
        // A preset head by its number, else the default head of the player's gender.
        const std::string head = user.wFaceID > PRESET_FACE_BASE
                                     ? stage::format("ui/userInfo/t%d.png", user.wFaceID - PRESET_FACE_BASE)
                                     : std::string(user.cbGender != 0 ? "ui/userInfo/t10.png" : "ui/userInfo/t9.png");
        const stage::Node* avatar = seat->findByName("img_userIco");
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->picture(), head) << "chair " << chair;
        heads.insert(head);
        ++seated;
    }
    EXPECT_GE(seated, 4);
    EXPECT_GE(heads.size(), 3u) << "the players do not all wear one face";
}

TEST_F(TableOnScreen, JoiningDuringAHandShowsThatHand)
{
    // Another person sits first, so that the table's hand is running when the player comes.
    const auto other = accounts.byRoleName(accounts.roleNameFor(1, "table-test-first"));
    constexpr LinkId OtherLink = PlayerLink + 1;
    service.onOpen(OtherLink);
    RoomLogonRequest request{};
    request.dwPlazaVersion = PLAZA_VERSION;
    request.dwUserID = other->userId;
    setFieldText(request.szPassWord, accounts.issueRoomPassword(other->userId));
    request.wReserved = 1;
    std::array<std::uint8_t, sizeof request + 20> logon{};
    std::memcpy(logon.data(), &request, sizeof request);
    CSendPacketHelper(std::span(logon).subspan(sizeof request))
        .AddPacket(Payload::of(DeviceSerialItem{DEVICE_SYSTEM_VERSION, {}}), DTP_DEVICE_SERIAL);
    service.onMessage(OtherLink, {MDM_GR_LOGON, SUB_GR_LOGON_REQUEST}, Payload(logon));
    SitDownRequest anywhere{};
    anywhere.cbPassLen = 1;
    service.onMessage(OtherLink, {MDM_GR_USER, SUB_GR_SIT_DOWN}, Payload::of(anywhere).first(6));
    // Long enough for the flop: the other person lets his turn run out, and the computer players go on.
    for (const Millis until = now + 40s; now < until; now += Step)
        service.onTime(now);

    logOn();
    playUntil([this] { return view() && game->getGameStatus() == GAME_STATUS_PLAYING; }, 5s);
    ASSERT_TRUE(view());
    ASSERT_EQ(game->getGameStatus(), GAME_STATUS_PLAYING) << "the player came between hands";
    harness.run(1);
    const ChairId own = game->getMeChairID();
    ASSERT_TRUE(isChair(own));
    EXPECT_EQ(game->get_m_cbPlayStatus(own), 0) << "the player waits for the next hand";
    int inHand = 0;
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
    {
        if (chair == own || game->get_m_cbPlayStatus(chair) == 0)
            continue;
        ++inHand;
        const stage::Node* back = view()->getChairItem(chair)->findByName("img_poker_3");
        EXPECT_TRUE(back && back->isVisible()) << "chair " << chair << " shows the backs of its cards";
    }
    EXPECT_GE(inHand, 2);
    EXPECT_NE(game->getGameCenterCard(0), 0) << "the flop is out";
    for (std::size_t slot = 0; slot < CENTER_CARD_COUNT; ++slot)
    {
        const std::uint8_t card = game->getGameCenterCard(slot);
        const stage::Node* shown = view()->getDisplayerLayer()->find(stage::format("img_poker_%d", slot + 1));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->isVisible(), card != 0) << "centre card " << slot;
        if (card != 0)
            EXPECT_EQ(shown->picture(), CChairItem::cardPicture(card)) << "centre card " << slot;
    }
    const stage::Node* pot = view()->getDisplayerLayer()->find("lab_bmf_tableScore");
    ASSERT_TRUE(pot);
    EXPECT_EQ(pot->isVisible(), game->getCenterScore() != 0);
}

/// Hands of the long game: a short run by default, as many as TAVO_LONG_HANDS names for the long run.
int longGameHands()
{
    constexpr int ShortRun = 12;
    const char* wanted = std::getenv("TAVO_LONG_HANDS");
    return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : ShortRun;
}

/// A long game in a hold'em room and in the all-in hall, where uneven all-ins make side pots and run-outs.
struct LongSeededGame : TableOnScreen, testing::WithParamInterface<std::uint16_t>
{
    LongSeededGame() : TableOnScreen(GetParam()) {}
};

TEST_P(LongSeededGame, AfterEveryHandTheStacksOnScreenAreTheServers)
{
    // Chips enough behind the stack for every buy-in of the long run.
    accounts.update(room.self, [](practice::Account& account) { account.chips = 1'000'000'000; });
    logOn();
    const int hands = longGameHands();
    int compared = 0, shared = 0;
    for (int played = 1; played <= hands; ++played)
    {
        const int before = handsEnded;
        playUntil([&] { return handsEnded > before; }, 5min);
        ASSERT_GT(handsEnded, before) << "hand " << played << " never ended";
        // The winnings fly back to the seats before the stacks are read; the next hand is still seconds away.
        playUntil([] { return false; }, 3s);
        ASSERT_TRUE(view());
        // Hands whose pot went to more than one player: split pots, and side pots won by others.
        shared += game->getWinChair().size() > 1 ? 1 : 0;
        for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        {
            const CChairItem* seat = view()->getChairItem(chair);
            const auto stack = seat && !seat->isEmptyChair() ? service.stackOf(seat->getUserId()) : std::nullopt;
            if (!stack)
                continue;
            EXPECT_EQ(seat->getCurrentScore(), *stack) << "hand " << played << ", chair " << chair;
            ++compared;
        }
    }
    EXPECT_GE(compared, hands * 3);
    EXPECT_GE(tapped, hands / 2) << "the player took part";
    RecordProperty("potsShared", shared);
}

INSTANTIATE_TEST_SUITE_P(Halls, LongSeededGame, testing::Values(1201, 2101));

TEST(SavedCarry, IsHeldWithinHalfTheMaximumAndTheMaximumWhenTheTableOpens)
{
    struct Case
    {
        std::string saved;
        std::int64_t sent;
    };
    // The rookie room takes 2,000 to 20,000.
    for (const Case& c :
         std::vector<Case>{{"0", 11000}, {"30000", 20000}, {"5000", 10000}, {"15000", 15000}, {"lots", 11000}})
    {
        EXPECT_EQ(SavedCarry::atTableStart(c.saved, 2000, 20000), c.sent) << c.saved;
    }
    EXPECT_EQ(SavedCarry::atTableStart("0", 1000, 5000), 3000);
    EXPECT_EQ(SavedCarry::atTableStart("8000", 1000, 5000), 5000);
    EXPECT_EQ(SavedCarry::atTableStart("2000", 1000, 5000), 2500);
}

}
}
