/*
 * Runs the task and scratch-card managers through a real logon and real requests, then compares
 * the client's balances with the server's account book. The fixture walks the game states from
 * login to plaza, and runUntil is the motor: it lets the client read, lets the server answer and
 * moves the clock until a condition holds. Client and server share one thread, so nothing arrives
 * unless runUntil is running.
 */
#include "Classes/ReleaseServices.h"
#include "PracticeServers.h"

#include "ComLayer/Socket_v1/TCPSocketManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"
#include "LogicLayer/TaskManager/TaskManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ServerParams.h"

#include <stage/Clock.h>

#include <gmock/gmock.h>

namespace
{

using namespace std::chrono_literals;
using practice::LoopbackHost;

// The division is of whole numbers, so a tick is 66 ms.
constexpr std::chrono::milliseconds Tick{1000 / 15};

/// The task and mini-game managers against the practice login server, over real sockets, on the stepped clock.
struct RewardRoad : testing::Test, IMiniGameEvent
{
    RewardRoad()
    {
        // The host calls its service as soon as it takes a connection, so the service has to be
        // set before the client connects.
        loginHost.serve(&login);
        useServerParams(loginHost.port(), roleName);
        states->init();
        auto& loginSteps = states->GetLoginState()->steps;
        // The managers are started by entering the login state, so these steps must be in place
        // before changeState is called below.
        loginSteps.enter = {[] { CLoginManager::instance()->init(); }, [] { CPlazaManager::instance()->init(); },
                            [] { CTaskManager::instance()->init(); }};
        states->GetPlazaState()->steps.enter = {[] { CPlazaManager::instance()->onEnterPlaza(); }};
        states->changeState(states->GetLoginState());
        CLoginManager::instance()->setIdentifierInfo(roleName, "device-1");
        CLoginManager::instance()->requestLogin(nullptr, nullptr);
        EXPECT_TRUE(runUntil([&] { return states->GetCurrentState() == states->GetPlazaState(); }));
        // The id is known once the logon has finished; account() looks the player up by it.
        userId = CUserManager::instance()->getGlobalUserID();
    }
    ~RewardRoad() override { releaseServices(); }

    void actScratchCardRewardCount(std::int32_t) override {}
    void actScratchCardFinish() override { ++sets; }
    void actScratchCostSet(std::int32_t) override {}
    void actScratchCardGameOver() override {}

    // Gives up after 5 s of real time or after the given number of ticks, whichever comes first;
    // 600 ticks are about 40 s on the stepped clock. The condition is tested after both sides have
    // had their turn, so it sees what the client read in this pass but not yet what the server has
    // just sent.
    bool runUntil(const std::function<bool()>& done, int ticks = 600)
    {
        for (const auto end = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < end && ticks-- > 0;)
        {
            CSocketManager::instance()->onRecvData();
            const bool busy = loginHost.poll();
            if (done())
                return true;
            // An idle pass waits up to 5 ms for any of the sockets, which avoids spinning; a busy
            // one goes straight on.
            if (!busy)
            {
                std::vector<pollfd> waiting;
                loginHost.addWaiting(waiting);
                // There may be no client socket under the current tag, and then only the server's
                // sockets are waited on.
                if (const TCPSocket* client =
                        TCPSocketManager::getSingleton().GetSocket(CSocketManager::instance()->getCurrentTag()))
                    waiting.push_back({client->GetSocket(), POLLIN, 0});
                ::poll(waiting.data(), waiting.size(), 5);
            }
            clock.advance(Tick);
        }
        return false;
    }
    // The result is dereferenced unchecked, so the player must already be in the book.
    practice::Account account() const { return *accounts.byUser(userId); }
    std::int64_t chips() const { return CUserManager::instance()->getGlobalUserData().lScore; }

    // The order of these members matters: the login service is built from the account book and the
    // host, and the role name is asked of the book, so those come first. They are also destroyed
    // after the service that uses them.
    stage::SteppedClock clock;
    practice::AccountBook accounts{5};
    LoopbackHost loginHost;
    practice::LoginService login{accounts, loginHost, {}, 9};
    const std::string roleName = accounts.roleNameFor(1, "device-1");
    CGameStateManager* states = CGameStateManager::instance();
    std::uint32_t userId = 0;
    int sets = 0;
};

TEST_F(RewardRoad, AFinishedTaskIsPaidOnceAndTheChipsOnBothSidesAgree)
{
    CTaskManager* tasks = CTaskManager::instance();
    // One loss in the account is what makes task 1 ready when the list is loaded.
    accounts.update(userId, [](practice::Account& a) { a.losses = 1; });
    ASSERT_TRUE(tasks->onRequestLoadTask());
    ASSERT_TRUE(runUntil([&] { return tasks->getTaskSchedule().size() == 4; }));
    EXPECT_EQ(tasks->getTaskSchedule().at(1).wState, static_cast<std::uint16_t>(TaskState::Ready));

    // Both requests go out before any answer can be read, so the server has to refuse the second
    // payment by itself.
    tasks->onRequestReward(userId, 1);
    tasks->onRequestReward(userId, 1);
    ASSERT_TRUE(runUntil([&] { return loginHost.count(MDM_GP_TASK, SUB_GP_TASK_REWARD) == 2 && chips() != 0; }));
    // The condition is never true: the 20 extra ticks leave time for a late second answer, which
    // would spoil the balance below.
    runUntil([] { return false; }, 20);
    EXPECT_EQ(chips(), practice::AccountBook::kStartingChips + 1'000);
    EXPECT_EQ(chips(), account().chips);

    tasks->onRequestLoadTask();
    ASSERT_TRUE(runUntil([&] { return tasks->getTaskSchedule().at(1).wState == 2; }))
        << "a later list replaces what was held";
}

TEST_F(RewardRoad, AScratchSetIsPaidForAndItsWinCreditedAsTheServerReckons)
{
    CMiniGameManager* games = CMiniGameManager::instance();
    games->init();
    games->addEventListener(this);
    ASSERT_TRUE(games->onRequestScracthCost());
    ASSERT_TRUE(runUntil([&] { return games->getScratchCost() == practice::RewardService::kScratchPrice; }));
    // This request buys a set; the listener counts the finish event, so sets reaching 1 means the
    // result has been handled.
    ASSERT_TRUE(games->onRequestScracthInfo());
    ASSERT_TRUE(runUntil([&] { return sets == 1; }));
    EXPECT_EQ(chips(), account().chips);
    EXPECT_FLOAT_EQ(CUserManager::instance()->getGlobalUserData().fTavoCoin, static_cast<float>(account().tavo));

    for (std::int32_t card = 0; card < 8; ++card)
        games->setScratchItemState(card);
    // The manager's sum of opened pairs must equal the growth of the account since its starting
    // chips, although the two are reckoned separately.
    EXPECT_EQ(games->getScratchAllRewardCount(), account().chips - practice::AccountBook::kStartingChips)
        << "the pairs pay what the server credited";
}

}
