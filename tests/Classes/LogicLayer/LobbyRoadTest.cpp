/*
 * Takes the client's managers from logon to a seat, through a cut and back to the lobby, over real
 * loopback sockets with both ends run by one thread. runUntil is the pump: each pass lets the
 * client read, polls the login host and the rooms, tests the condition and only then moves game
 * time on. The managers and the state machine are singletons, so the fixture wires the states
 * before it enters the login state again and releases everything at the end. The tests judge by
 * the packets counted at the hosts, by the story of what the screens were told and by the current
 * state.
 */
#include "Classes/ReleaseServices.h"
#include "PracticeServers.h"

#include "ComLayer/Socket_v1/TCPSocketManager.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ScreenProbe.h"
#include "ServerParams.h"

#include <stage/Clock.h>
#include <stage/Log.h>
#include <stage/NotificationCenter.h>

#include <gmock/gmock.h>

namespace
{

using namespace std::chrono_literals;
using practice::LoopbackHost;
using testing::Contains;
using testing::ElementsAre;

constexpr std::string_view Host = "127.0.0.1";
// Integer division makes this 66 ms, so the 900 ticks that runUntil allows by default are 59.4 s
// of game time and 75 ticks are 4.95 s.
constexpr std::chrono::milliseconds Tick{1000 / 15};

/// A room of the practice servers on a port of its own.
struct PracticeRoom
{
    PracticeRoom(practice::RoomConfig config, practice::AccountBook& accounts)
        : service(std::move(config), accounts, host, 11)
    {
        // The host learns of its service only here, because the service takes the host in its own
        // constructor and the two refer to each other.
        host.serve(&service);
    }

    // Stays ahead of service: members are built in this order, and the service is handed the host
    // while it is being built.
    LoopbackHost host;
    practice::RoomService service;
};

/// The login, lobby and room managers against the practice servers, over real sockets, on the stepped clock. The
/// states run what the managers' own Parts of the state machine run; the test stands in for the room-list module and
/// keeps a story of what the screens were asked to do.
struct LobbyRoad : testing::Test, IRoomPlazaEvent
{
    LobbyRoad()
    {
        // The sink comes first so that lines logged while the states start up are kept too.
        stage::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        loginHost.serve(&login);

        useServerParams(loginHost.port(), accounts.roleNameFor(1, "device-1"));

        // The states exist from init on; the login state is entered again with its steps in place.
        states->init();
        wireStates();
        states->changeState(states->GetLoginState());
        stage::NotificationCenter::instance().addObserver(
            this, GameViewEnterFailed, [this](stage::Object*) { tell("posted GameViewEnterFailed"); });
    }

    ~LobbyRoad() override
    {
        // Releasing comes first, while the sink, the observer and the story still exist for
        // whatever the managers report on their way out. Both callbacks hold this fixture, so they
        // must be gone before its members are.
        releaseServices();
        stage::NotificationCenter::instance().removeAllObservers(this);
        stage::setLogSink({});
    }

    void wireStates()
    {
        auto& loginSteps = states->GetLoginState()->steps;
        // CPlazaManager is set up here but torn down by the lobby's exit steps. The login state
        // gets no exit steps, so no step destroys the login manager when the player moves on.
        loginSteps.enter = {[] { CLoginManager::instance()->init(); }, [] { CPlazaManager::instance()->init(); }};
        auto& lobbySteps = states->GetPlazaState()->steps;
        lobbySteps.enter = {[] { CFriendManager::instance()->init(); },
                            [] { CPlazaManager::instance()->onEnterPlaza(); }};
        lobbySteps.exit = {[] { CPlazaManager::instance()->destroy(); }, [] { CFriendManager::instance()->destroy(); }};
        auto& tableSteps = states->GetGameState()->steps;
        // The test registers as a listener ahead of onEnterState, so that an event raised within
        // that call reaches it.
        tableSteps.enter = {[this] { CRoomPlazaManager::instance()->addEventListener(this); },
                            [] { CRoomPlazaManager::instance()->onEnterState(); },
                            [] { CGameManager::instance()->init(); }, [] { CFriendManager::instance()->init(); }};
        tableSteps.exit = {[] { CRoomPlazaManager::instance()->destroy(); },
                           [] { CGameManager::instance()->destroy(); }, [] { CFriendManager::instance()->destroy(); }};
    }

    // The room-list module's part: the list is shown, and the test picks the room it was told to.
    void onConnectRoomFail(const std::string& code) override { tell("room fail " + code); }
    void onConnectRoomClosed(const std::string&) override { tell("room closed"); }
    // With chosenRoom at 0 the list is noted in the story and no room is asked for.
    void onEnterRoomPlaza() override
    {
        tell("room list");
        if (chosenRoom != 0)
            CRoomPlazaManager::instance()->onRequestEnterRoom(chosenRoom);
    }
    void onExitRoomPlaza() override {}
    void onUpdateRoom(std::int32_t) override {}

    void tell(std::string news) { story.push_back(std::move(news)); }

    /// Client passes and server polls, a tick of game time apart, until the condition holds.
    bool runUntil(const std::function<bool()>& done, int ticks = 900)
    {
        // Two limits apply, whichever is met first: five seconds of real time, which stops a hang,
        // and the number of ticks, which bounds game time.
        for (const auto end = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < end && ticks-- > 0;)
        {
            // The client goes first, so what it sends here can be picked up by the polls of the
            // same pass; the answers are read a pass later.
            CSocketManager::instance()->onRecvData();
            bool busy = loginHost.poll();
            for (auto& [id, room] : rooms)
            {
                // The poll stands left of the ||, since the other way round a busy login host
                // would short-circuit it and the rooms would not be served in that pass.
                busy = room->host.poll() || busy;
                room->service.onTime(elapsed);
            }
            // Tested before the clock moves: at least one pass runs even if the condition held
            // from the start, and on success game time stays at the tick where it came true.
            if (done())
                return true;
            // Only an idle pass waits, for 5 ms at most, so 900 idle passes take about 4.5 s and
            // still fit in the real-time limit.
            if (!busy)
                waitForBytes();
            clock.advance(Tick);
            elapsed += Tick;
        }
        return false;
    }

    void waitForBytes()
    {
        // One poll covers the hosts and the client, so bytes at any of them end the wait early.
        // Its result is not needed, as the next pass tries them all anyway.
        std::vector<pollfd> waiting;
        loginHost.addWaiting(waiting);
        for (auto& [id, room] : rooms)
            room->host.addWaiting(waiting);
        // Without a current connection there is no socket, and the client is left out of the wait.
        if (const TCPSocket* client = TCPSocketManager::getSingleton().GetSocket(sockets->getCurrentTag()))
            waiting.push_back({client->GetSocket(), POLLIN, 0});
        ::poll(waiting.data(), waiting.size(), 5);
    }

    bool inState(IGameStateBase* state) const { return states->GetCurrentState() == state; }
    bool seated() const
    {
        const CMD_GR_UserData* me = CUserManager::instance()->getMeUserData();
        return me && me->wTableID != INVALID_TABLE && me->wChairID != INVALID_CHAIR;
    }

    void logOnAsGuest()
    {
        CLoginManager::instance()->setIdentifierInfo(MyServerList::instance()->getRoleName(), "device-1");
        CLoginManager::instance()->requestLogin(nullptr, nullptr);
        ASSERT_TRUE(runUntil([&] { return inState(states->GetPlazaState()); }));
    }

    /// From the lobby to the table state as the hold'em hall or play now would go.
    void enterTableState(QuickEnter flag, std::int32_t room)
    {
        // All three settings must be in place before changeState, because the enter steps run
        // onEnterState. For room 1201, None gives chosenRoom 1201 and random room 0, and the test
        // picks from the list; PlayNow gives 0 and 1201, and the manager has to find its own way.
        CUserManager::instance()->setQuickEnterFlag(flag);
        chosenRoom = flag == QuickEnter::None ? room : 0;
        CRoomPlazaManager::instance()->setRandomRoomId(flag == QuickEnter::PlayNow ? room : 0);
        states->changeState(states->GetGameState());
    }

    // at() throws for a room that the fixture did not make, where operator[] would insert a null
    // pointer.
    PracticeRoom& room(std::int32_t id) { return *rooms.at(id); }

    stage::SteppedClock clock;
    // Moves in step with clock and is the time that the rooms are given.
    practice::Millis elapsed{0};
    practice::AccountBook accounts{5};
    LoopbackHost loginHost;
    /// An open room, a closed one and one for more chips than a new player has.
    std::map<std::int32_t, std::unique_ptr<PracticeRoom>> rooms = [this] {
        // Runs while the fixture is being built, so accounts must be declared above. Each room
        // stays behind a pointer because its host was given the address of its service and the
        // room must not move.
        std::map<std::int32_t, std::unique_ptr<PracticeRoom>> made;
        // 1201 is the open room, 1402 the closed one and 1401 the one beyond a new player's chips.
        for (const practice::RoomConfig& config : practice::practiceRooms())
            if (config.roomId == 1201 || config.roomId == 1402 || config.roomId == 1401)
                made.emplace(config.roomId, std::make_unique<PracticeRoom>(config, accounts));
        return made;
    }();
    // The records are made once, from the ports that the rooms already have, so this member has to
    // follow rooms.
    practice::LoginService login{accounts, loginHost, [this] {
                                     std::vector<tagGameServer> records;
                                     for (const auto& [id, room] : rooms)
                                         records.push_back(
                                             practice::roomRecord(room->service.config(), room->host.port(), 0));
                                     return records;
                                 }()};
    CGameStateManager* states = CGameStateManager::instance();
    CSocketManager* sockets = CSocketManager::instance();
    std::int32_t chosenRoom = 0;
    std::vector<std::string> story, log;
    ScreenProbe screens;
};

TEST_F(LobbyRoad, AGuestLogsOnGetsTheRoomsSitsAndComesBackAfterACut)
{
    logOnAsGuest();
    const GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    EXPECT_NE(me.dwUserID, 0u);
    EXPECT_EQ(me.lScore, practice::AccountBook::kStartingChips);
    EXPECT_STRNE(me.szPassWord, "");
    EXPECT_EQ(loginHost.count(MDM_GP_LOGON, SUB_GP_LOGON_REQUEST), 1u) << "the lobby entered on the same connection";
    EXPECT_EQ(CRoomPlazaManager::instance()->getRoomCount(), 3u);

    enterTableState(QuickEnter::None, 1201);
    ASSERT_TRUE(runUntil([&] { return seated(); }));
    EXPECT_THAT(story, ElementsAre("room list"));
    EXPECT_EQ(room(1201).host.count(MDM_GR_LOGON, SUB_GR_LOGON_REQUEST), 1u);
    EXPECT_EQ(room(1201).host.count(MDM_GR_USER, SUB_GR_SIT_DOWN), 1u);
    // The client can be seated before its option request has reached the room, so the count is
    // waited for and not read at once.
    ASSERT_TRUE(runUntil([&] { return room(1201).host.count(MDM_GF_FRAME, SUB_GF_OPTION) == 1; }));
    // A copy, because the record behind the pointer may change when the client logs on again and
    // the old seat is needed for comparison.
    const CMD_GR_UserData seat = *CUserManager::instance()->getMeUserData();
    EXPECT_NE(CTableManager::instance()->getTable(seat.wTableID), nullptr);
    EXPECT_EQ(CTableManager::instance()->getTable(seat.wTableID)->getChairInfo(seat.wChairID), me.dwUserID);

    // The network fails: the client logs on again, finds its seat kept and asks for no other.
    room(1201).host.cutAll();
    // seated() alone could still be true from the record held before the cut; the second logon
    // request shows that the client really came back.
    ASSERT_TRUE(runUntil([&] { return room(1201).host.count(MDM_GR_LOGON, SUB_GR_LOGON_REQUEST) == 2 && seated(); }));
    EXPECT_EQ(CUserManager::instance()->getMeUserData()->wTableID, seat.wTableID);
    EXPECT_EQ(CUserManager::instance()->getMeUserData()->wChairID, seat.wChairID);
    EXPECT_EQ(room(1201).host.count(MDM_GR_USER, SUB_GR_SIT_DOWN), 1u);

    // Back to the lobby: the login server's connection comes back and both listeners log on.
    states->changeState(states->GetPlazaState());
    // One request from the first logon and one from each of the two listeners make three.
    ASSERT_TRUE(runUntil([&] { return loginHost.count(MDM_GP_LOGON, SUB_GP_LOGON_REQUEST) == 3; }));
    EXPECT_TRUE(inState(states->GetPlazaState()));
}

TEST_F(LobbyRoad, PlayNowGoesStraightToASeat)
{
    logOnAsGuest();
    // chosenRoom is 0 here, so the test asks for no room and the seat must come from the manager's
    // own request.
    enterTableState(QuickEnter::PlayNow, 1201);
    ASSERT_TRUE(runUntil([&] { return seated(); }));
    EXPECT_TRUE(story.empty()) << "no room list";
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoomID(), 1201);
}

TEST_F(LobbyRoad, AQuickEntryThatIsRefusedReturnsToTheLobby)
{
    logOnAsGuest();
    // A closed room refuses the logon; too few chips refuse the seat.
    for (const std::int32_t refusing : {1402, 1401})
    {
        story.clear();
        // The mask is raised by hand so that the check below can see it taken down.
        screens.showMask();
        enterTableState(QuickEnter::PlayNow, refusing);
        ASSERT_TRUE(runUntil([&] { return inState(states->GetPlazaState()); })) << refusing;
        EXPECT_EQ(CUserManager::instance()->getQuickEnterFlag(), QuickEnter::None);
        EXPECT_THAT(story, ElementsAre("posted GameViewEnterFailed")) << refusing;
        EXPECT_FALSE(screens.maskShown()) << refusing;
        EXPECT_FALSE(seated());
        // The next round starts from the lobby, so the client must first be back on the login
        // server's connection.
        ASSERT_TRUE(runUntil(
            [&] { return sockets->getCurrentTag() == CSocketManager::instance()->getTag(Host, loginHost.port()); }));
    }
}

TEST_F(LobbyRoad, ARefusedSeatFromTheListIsShownAndTheTableStateStays)
{
    logOnAsGuest();
    enterTableState(QuickEnter::None, 1401);
    // The request is counted at the server before its refusal is read by the client, so both signs
    // are awaited. This room accepts the logon and refuses only the seat.
    ASSERT_TRUE(runUntil(
        [&] { return room(1401).host.count(MDM_GR_USER, SUB_GR_SIT_DOWN) == 1 && UIDialog::current() != nullptr; }));
    EXPECT_THAT(story, ElementsAre("room list"));
    EXPECT_TRUE(inState(states->GetGameState()));
}

TEST_F(LobbyRoad, ALoginServerThatIsDownIsRetriedAndNoStateChanges)
{
    std::uint16_t closedPort = 0;
    {
        // The host lives just long enough to be given a port; after the block nothing listens
        // there.
        const LoopbackHost gone;
        closedPort = gone.port();
    }
    useServerParams(closedPort, MyServerList::instance()->getRoleName());
    CLoginManager::instance()->requestLogin(nullptr, nullptr);
    // Five seconds of game time: attempts fail and are retried, and the login screen stays.
    EXPECT_FALSE(runUntil([&] { return !inState(states->GetLoginState()); }, 75));
    // Two failure lines mean that a further attempt followed the first one.
    EXPECT_GE(std::ranges::count(log, "loginmanager connect fail!"), 2);
}

}
