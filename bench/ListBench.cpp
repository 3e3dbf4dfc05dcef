// Lists of many rows: the time to fill the ranking, the friend list and the chat history grows with their rows and no
// faster. Each benchmark hands its screen the server's answer of that many rows, as the login server or the table
// would, and fits the times to a straight line. They run in the one game of OffscreenGame.
#include "OffscreenGame.h"

#include "Data/ChatRecords.h"
#include "Data/FriendRecords.h"
#include "Data/HandRecords.h"
#include "Data/LogonRecords.h"
#include "Data/UserServiceRecords.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/SettingManager/SettingManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/ChatView.h"
#include "UILayer/Table/GameView.h"

#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/ScrollView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace
{

using Place = OffscreenGame::Place;
constexpr int Repeats = 5;
constexpr double OpeningSeconds = 1;
constexpr double ChatPanelSeconds = 10;

template <class Record>
std::vector<std::uint8_t> bytesOf(const std::vector<Record>& records)
{
    std::vector<std::uint8_t> bytes(records.size() * sizeof(Record));
    if (!records.empty())
        std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

/// Opens a lobby screen, times `fill` a few times and closes the screen again.
template <class Fill>
void timeLobbyList(benchmark::State& state, std::string_view button, Fill fill)
{
    OffscreenGame& game = OffscreenGame::instance();
    const bool inLobby = game.reach(Place::Lobby);
    const std::size_t nodes = game.nodeCount();
    if (!inLobby || !game.tap(button))
    {
        state.SkipWithError("the screen did not open");
        return;
    }
    game.run(OpeningSeconds);
    // The first answer may find the screen still asking for its own.
    fill();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        fill();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetComplexityN(state.range(0));
    // The lobby's buttons stay on the screen under the list, so the count tells when it has gone.
    for (int tries = 0; tries < 3 && game.nodeCount() != nodes; ++tries)
    {
        if (!game.tap("btnClose"))
            game.back();
        game.run(OpeningSeconds);
    }
}

// The ranking's page, its rows and the player's own record last, as the login server answers.
void rankingRows(benchmark::State& state)
{
    std::vector<tagUserRankInfo> records(static_cast<std::size_t>(state.range(0)) + 1);
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        setFieldText(records[i].szName, stage::format("Player %zu", i));
        records[i].lScore = 1'000'000 - static_cast<std::int64_t>(i);
        records[i].wRank = static_cast<std::uint16_t>(i + 1);
        records[i].nTotal = static_cast<std::int32_t>(records.size());
        records[i].dwUserID = static_cast<std::uint32_t>(i + 1);
    }
    const auto bytes = bytesOf(records);
    timeLobbyList(state, "btnRanking",
                  [&] { CSettingManager::instance()->onUpdate({MDM_GP_USER, SUB_GP_RANKING_LIST}, Payload(bytes)); });
}

void friendRows(benchmark::State& state)
{
    std::vector<CMD_GP_FriendInfo> records(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        setFieldText(records[i].szName, stage::format("Friend %zu", i));
        records[i].dwUserID = static_cast<std::uint32_t>(i + 1);
        records[i].lScore = 5000;
        records[i].wCount = static_cast<std::uint16_t>(records.size());
    }
    const auto bytes = bytesOf(records);
    timeLobbyList(state, "btn_friends",
                  [&] { CFriendManager::instance()->onUpdate({MDM_GP_USER, SUB_GP_FRIEND_LIST}, Payload(bytes)); });
}

constexpr std::int64_t Rows[] = {10, 50, 100, 250, 500};

[[maybe_unused]] const bool listsRegistered = [] {
    using Fill = void (*)(benchmark::State&);
    for (auto [name, function] : {std::pair<const char*, Fill>{"Game/list/ranking", rankingRows},
                                  std::pair<const char*, Fill>{"Game/list/friends", friendRows}})
    {
        auto* benchmark = benchmark::RegisterBenchmark(name, function);
        for (const std::int64_t rows : Rows)
            benchmark->Arg(rows);
        benchmark->Iterations(Repeats)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
    }
    return true;
}();

/// Rows of the chat history's list, however far it is scrolled.
std::size_t historyRows()
{
    std::size_t rows = 0;
    stage::Director::instance().forEachInDrawingOrder([&](stage::Node& node) {
        if (node.name() == "sl_history")
            if (auto* view = dynamic_cast<stage::ScrollView*>(&node))
                rows = view->inner()->children().size();
        return true;
    });
    return rows;
}

// The chat history built again from the chat log, which keeps its last fifty lines.
void chatRows(benchmark::State& state)
{
    OffscreenGame& game = OffscreenGame::instance();
    CChatView* chat = nullptr;
    // The table makes its chat panel once its pictures have come in.
    for (double waited = 0; !chat && waited < ChatPanelSeconds && game.reach(Place::Table); waited += OpeningSeconds)
    {
        const CGameView* table = CGameModule::instance()->get_m_gameView();
        if (!(chat = table ? table->getChatView() : nullptr))
            game.run(OpeningSeconds);
    }
    if (!chat)
    {
        state.SkipWithError("no chat panel at the table");
        return;
    }
    CChatManager::instance()->clearUserChatList();
    for (std::int64_t line = 0; line < state.range(0); ++line)
    {
        CMD_GF_UserChat said{};
        const std::string text = CChatManager::messageText(stage::format("line %lld", static_cast<long long>(line)));
        setFieldText(said.szChatMessage, text);
        said.wChatLength = static_cast<std::uint16_t>(text.size() + 1);
        said.dwTargetUserID = CChatManager::StandingUser;
        // The record goes as far as its text's zero.
        const auto whole = bytesOf(std::vector{said});
        const std::size_t length = sizeof said - sizeof said.szChatMessage + said.wChatLength;
        CChatManager::instance()->onUpdate({MDM_GF_FRAME, SUB_GF_USER_CHAT}, Payload(std::span(whole).first(length)));
    }
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        chat->initChatLogList();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = static_cast<double>(historyRows());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(chatRows)
    ->Name("Game/list/chat")
    ->Arg(10)
    ->Arg(25)
    ->Arg(static_cast<std::int64_t>(CChatManager::MaxLogEntries))
    ->Iterations(Repeats)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}
