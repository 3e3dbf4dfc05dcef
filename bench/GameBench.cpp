// The game's own speed and memory, off screen on a machine without a GPU: still screens, screens opened again, the
// table's frames with and without drawing, and what long play leaves behind. They share one game, which only goes
// forward, login to lobby to table; run them one filter at a time for figures of a fresh process.
#include "OffscreenGame.h"

#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/ChatView.h"
#include "UILayer/Table/GameView.h"

#include "stage/Director.h"
#include "stage/Renderer.h"
#include "stage/Texture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using Place = OffscreenGame::Place;
using Millis = std::chrono::duration<double, std::milli>;

constexpr double Megabyte = 1024.0 * 1024.0;
constexpr double SettleSeconds = 2;
constexpr double StillSeconds = 5;
constexpr int TableFrames = 3000;
constexpr std::size_t WarmHands = 10;
constexpr double HandLimitSeconds = 120;
constexpr double ButtonsSeconds = 0.4;
constexpr int DialogRounds = 200;
// The rounds of every lobby screen before the 200 are measured. The Java layer's code is compiled by C1 alone, each
// method once it has been called some 200 times, so what a round runs once is compiled in the 200th round, and until
// then the compiled code and the compiler threads' heaps grow: after 20 rounds the next 200 grew 4.5 to 5.4 MB, after
// 100 0.8 to 1.8 MB, after 200 0.4 to 1.3 MB, most of it compiled code of what runs less than once a round.
constexpr int DialogWarmRounds = 200;
// A second of frames after a tap, for whatever the screen builds late.
constexpr int OpeningFrames = 30;
// Leaving a lobby screen: the back presses tried, and the waits for a web page's mask to go.
constexpr int CloseTries = 3;
constexpr int MaskWaits = 500;
constexpr std::chrono::milliseconds MaskWait{10};
constexpr int ArrivalFrames = 300;
// Long enough for the practice dealer to start a hand at a new table, and for the deal that follows.
constexpr int HandStartFrames = 600;
constexpr int DealFrames = 90;

// The lobby's buttons that open a screen of their own, closed again with the back key.
constexpr std::array LobbyScreens{"btn_holdTables", "btn_allinTables", "btnMiniGame",  "btn_mail",
                                  "btn_task",       "btn_activity",    "btnRanking",   "btn_help",
                                  "btn_store",      "btn_friends",     "btn_userInfo", "btn_setting"};

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

/// Reports the spread of per-frame times in milliseconds.
void reportFrames(benchmark::State& state, const std::vector<double>& millis)
{
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
    state.counters["max_ms"] = millis.empty() ? 0 : *std::max_element(millis.begin(), millis.end());
}

/// Nodes, textures and resident memory at one moment.
struct Footprint
{
    std::size_t nodes = 0, textures = 0, resident = 0;

    static Footprint of(const OffscreenGame& game)
    {
        return {game.nodeCount(), stage::Texture::count(), residentBytes()};
    }
};

/// One frame at the real pace, the next one due at `next`: its wall time in milliseconds.
double pacedFrame(OffscreenGame& game, std::chrono::steady_clock::time_point& next)
{
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<float>(OffscreenGame::Frame));
    std::this_thread::sleep_until(next);
    game.settle();
    return Millis(game.frame()).count();
}

/// The slowest of that many frames at the real pace.
double slowestFrame(OffscreenGame& game, int frames)
{
    double slowest = 0;
    for (auto next = std::chrono::steady_clock::now(); frames > 0; --frames)
        slowest = std::max(slowest, pacedFrame(game, next));
    return slowest;
}

/// The running scene drawn and finished by the graphics library, as the window shows a frame.
Millis drawScreen(OffscreenGame& game)
{
    const auto start = std::chrono::steady_clock::now();
    stage::Director::instance().draw(game.screen().renderer());
    game.screen().renderer().finish();
    return std::chrono::steady_clock::now() - start;
}

/// The footprint after warm-up and now.
void reportGrowth(benchmark::State& state, const OffscreenGame& game, const Footprint& warm)
{
    const Footprint now = Footprint::of(game);
    state.counters["nodes_before"] = static_cast<double>(warm.nodes);
    state.counters["nodes_after"] = static_cast<double>(now.nodes);
    state.counters["textures_before"] = static_cast<double>(warm.textures);
    state.counters["textures_after"] = static_cast<double>(now.textures);
    state.counters["rss_warm_MB"] = static_cast<double>(warm.resident) / Megabyte;
    state.counters["rss_end_MB"] = static_cast<double>(now.resident) / Megabyte;
    state.counters["rss_growth_MB"] =
        (static_cast<double>(now.resident) - static_cast<double>(warm.resident)) / Megabyte;
}

OffscreenGame* gameAt(benchmark::State& state, Place place)
{
    OffscreenGame& game = OffscreenGame::instance();
    if (!game.reach(place))
    {
        state.SkipWithError("the game did not get there");
        return nullptr;
    }
    return &game;
}

/// Opens a lobby screen and closes it again, with its return button or else the back key; false if the lobby did
/// not come back. A button that opens nothing leaves the node count as it was, and `opened` false.
bool openAndClose(OffscreenGame& game, std::string_view button, double& slowestOpeningMs, bool* opened = nullptr)
{
    const std::size_t nodes = game.nodeCount();
    if (!game.tap(button))
        return false;
    // The window handles the release in the frame that follows it.
    auto spent = game.lastRelease();
    for (int frame = 0; frame < OpeningFrames; ++frame)
    {
        game.settle();
        spent += game.frame();
        slowestOpeningMs = std::max(slowestOpeningMs, Millis(spent).count());
        spent = {};
    }
    if (opened)
        *opened = game.nodeCount() != nodes;
    // The lobby's button stays on the screen under a dialog, so the count tells when the dialog has gone.
    for (int tries = 0; tries < CloseTries && game.nodeCount() != nodes; ++tries)
    {
        // A web page is painted in real time, under a mask that takes the back key meanwhile.
        for (int waits = 0; waits < MaskWaits && game.showing("Loading"); ++waits)
        {
            std::this_thread::sleep_for(MaskWait);
            game.settle();
            game.frame();
        }
        if (!game.tap("btn_return") && !game.tap("btn_close") && !game.tap("btn_back"))
            game.back();
        game.run(1);
    }
    return game.showing("btn_playnow") && game.nodeCount() == nodes;
}

// CPU on a still screen, the frame loop at the window's pace and drawing only what changed.
void stillScreen(benchmark::State& state, Place place)
{
    OffscreenGame* game = gameAt(state, place);
    if (!game)
        return;
    game->run(SettleSeconds);
    // The window would have shown what settling changed by now.
    game->screen().drawIfNeeded();
    game->screen().renderer().finish();
    const auto interval = std::chrono::duration<double>(stage::Director::instance().animationInterval());
    for (auto _ : state)
    {
        int redraws = 0;
        const auto cpuStart = processCpuTime();
        const auto start = std::chrono::steady_clock::now();
        for (auto next = start; next - start < std::chrono::duration<double>(StillSeconds);)
        {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
            std::this_thread::sleep_until(next);
            // No settling: in the window the servers run on a thread of their own, and a still screen waits for
            // nothing, so the process's time is the game's own.
            game->frame(static_cast<float>(interval.count()));
            const bool redraw = stage::Director::instance().needsRedraw();
            redraws += redraw;
            game->screen().drawIfNeeded();
            // Off screen, showing a frame does not make the graphics library draw it, as a window's does.
            if (redraw)
                game->screen().renderer().finish();
        }
        const auto wall = std::chrono::steady_clock::now() - start;
        state.counters["cpu_percent"] = 100.0 * std::chrono::duration<double>(processCpuTime() - cpuStart).count() /
                                        std::chrono::duration<double>(wall).count();
        state.SetIterationTime(std::chrono::duration<double>(wall).count());
        state.counters["redraws"] = redraws;
    }
}
BENCHMARK_CAPTURE(stillScreen, login, Place::Login)->Name("Game/still/login")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(stillScreen, lobby, Place::Lobby)->Name("Game/still/lobby")->Iterations(1)->UseManualTime();

// Opening a lobby screen once more: the slowest frame from the tap to a second later, the release counted in the
// first.
void reopenScreen(benchmark::State& state, std::string_view button)
{
    OffscreenGame* game = gameAt(state, Place::Lobby);
    double slowest = 0;
    bool opened = false;
    if (!game || !openAndClose(*game, button, slowest, &opened))
    {
        state.SkipWithError("the screen did not open and close");
        return;
    }
    state.counters["first_ms"] = slowest;
    state.counters["opened"] = opened;
    std::vector<double> openings;
    for (auto _ : state)
    {
        double opening = 0;
        if (!openAndClose(*game, button, opening))
        {
            state.SkipWithError("the lobby did not come back");
            return;
        }
        openings.push_back(opening);
        state.SetIterationTime(opening / 1000);
    }
    reportFrames(state, openings);
}

[[maybe_unused]] const bool reopenRegistered = [] {
    for (const std::string_view button : LobbyScreens)
        benchmark::RegisterBenchmark(("Game/reopen/" + std::string(button)).c_str(), reopenScreen, button)
            ->Iterations(20)
            ->UseManualTime();
    return true;
}();

// Every lobby screen opened and closed many times: the nodes come back to their count and memory stays put.
void dialogRounds(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Lobby);
    if (!game)
        return;
    double ignored = 0;
    for (auto round = state.range(0); round > 0; --round)
        for (const auto* button : LobbyScreens)
            openAndClose(*game, button, ignored);
    const Footprint warm = Footprint::of(*game);
    for (auto _ : state)
        for (int round = 0; round < DialogRounds; ++round)
            for (const auto* button : LobbyScreens)
                if (!openAndClose(*game, button, ignored))
                {
                    state.SkipWithError("the lobby did not come back");
                    return;
                }
    reportGrowth(state, *game, warm);
    state.counters["warm_rounds"] = static_cast<double>(state.range(0));
    state.SetLabel(std::to_string(state.range(0)) +
                   " rounds of warm-up: the Java layer compiles what a round runs once in the 200th");
}
// The argument is the rounds of warm-up.
BENCHMARK(dialogRounds)->Name("Game/long/dialogs")->Arg(DialogWarmRounds)->Iterations(1)->Unit(benchmark::kSecond);

// The table for the first time: from the tap on "play now" to the felt drawn, the frames at their real pace, as the
// table's pictures load on a thread in real time. On that way the connection to the room server and two round trips
// with it, the logon and the sit-down, each wait for the game loop's turn, which pumps the connection every 1/15 s;
// so the table's own opening is timed apart, from the frame that makes the table view to the felt drawn, and split
// into that frame and the first drawing. The slowest frame of the wait, where the table is built ahead, is reported
// too, and a second of frames after the felt shows whether the table left work to them.
void firstTable(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Lobby);
    if (!game)
        return;
    game->run(SettleSeconds);
    const auto tableView = [] { return CGameModule::instance()->get_m_gameView() != nullptr; };
    for (auto _ : state)
    {
        if (!game->tap("btn_playnow"))
        {
            state.SkipWithError("no play-now button");
            return;
        }
        const auto start = std::chrono::steady_clock::now() - game->lastRelease();
        double framesMs = Millis(game->lastRelease()).count(), slowest = framesMs, openingMs = 0;
        double waitingSlowest = 0, buildingMs = 0, toTableMs = 0;
        int frames = 0;
        for (auto next = start; !game->showing("img_felt") && frames < ArrivalFrames; ++frames)
        {
            const bool before = tableView();
            const double ms = pacedFrame(*game, next);
            framesMs += ms;
            slowest = std::max(slowest, frames == 0 ? framesMs : ms);
            if (!tableView())
                waitingSlowest = std::max(waitingSlowest, frames == 0 ? framesMs : ms);
            else if (!before)
            {
                buildingMs = ms;
                toTableMs = Millis(std::chrono::steady_clock::now() - start).count() - ms;
            }
            if (tableView())
                openingMs += ms;
        }
        const double wall = Millis(std::chrono::steady_clock::now() - start).count();
        const double firstDrawMs = drawScreen(*game).count();
        openingMs += firstDrawMs;
        state.counters["frames"] = frames;
        state.counters["release_ms"] = Millis(game->lastRelease()).count();
        state.counters["frames_ms"] = framesMs;
        state.counters["slowest_frame_ms"] = slowest;
        state.counters["waiting_slowest_ms"] = waitingSlowest;
        state.counters["to_table_ms"] = toTableMs;
        state.counters["building_ms"] = buildingMs;
        state.counters["first_draw_ms"] = firstDrawMs;
        state.counters["opening_ms"] = openingMs;
        state.counters["tap_to_felt_ms"] = wall + firstDrawMs;
        state.counters["after_slowest_ms"] = slowestFrame(*game, OpeningFrames);
        state.SetIterationTime(wall / 1000);
    }
    if (!game->reach(Place::Table))
        state.SkipWithError("the table did not show");
}
BENCHMARK(firstTable)->Name("Game/firstTable")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first hand at the new table: the slowest frame at the real pace from the one that hears the hand start to the
// end of the deal, after the slowest while waiting for it.
void firstDeal(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Table);
    if (!game)
        return;
    if (game->handsStarted() > 0)
    {
        state.SkipWithError("the first hand had started already");
        return;
    }
    for (auto _ : state)
    {
        double waiting = 0, dealing = 0;
        int dealt = 0, frames = 0;
        for (auto next = std::chrono::steady_clock::now(); dealt < DealFrames && frames < HandStartFrames; ++frames)
        {
            const double ms = pacedFrame(*game, next);
            if (game->handsStarted() == 0)
                waiting = std::max(waiting, ms);
            else
            {
                dealing = std::max(dealing, ms);
                ++dealt;
            }
        }
        if (dealt == 0)
        {
            state.SkipWithError("no hand started");
            return;
        }
        state.counters["waited_frames"] = frames - dealt;
        state.counters["waiting_slowest_ms"] = waiting;
        state.counters["deal_slowest_ms"] = dealing;
        state.SetIterationTime(dealing / 1000);
    }
}
BENCHMARK(firstDeal)->Name("Game/firstDeal")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The chat panel's first opening, on the press of its button: the slowest frame from the press to a second later.
void firstChat(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Table);
    if (!game)
        return;
    // The chat button goes down with the controls for a while when the player's turn comes.
    for (int frames = 0; !game->showing("btn_msg") && frames < ArrivalFrames; ++frames)
        game->run(OffscreenGame::Frame);
    for (auto _ : state)
    {
        if (!game->tap("btn_msg"))
        {
            state.SkipWithError("no chat button");
            return;
        }
        const double slowest = std::max({Millis(game->lastPress()).count(), Millis(game->lastRelease()).count(),
                                         slowestFrame(*game, OpeningFrames)});
        const CChatView* panel = CGameModule::instance()->get_m_gameView()->getChatView();
        state.counters["opened"] = panel && panel->getShowState() == 1;
        state.counters["slowest_frame_ms"] = slowest;
        state.SetIterationTime(slowest / 1000);
    }
    game->back();
    game->run(1);
}
BENCHMARK(firstChat)->Name("Game/firstChat")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Runs the table until that many more hands have ended, or the time is up; the hands that ended. The player folds on
/// his turn, as one who let every turn run out would be stood up, and one who called every bet would soon be broke.
std::size_t playHands(OffscreenGame& game, std::size_t hands)
{
    const std::size_t start = game.handsFinished();
    for (double waited = 0; game.handsFinished() < start + hands && waited < HandLimitSeconds * double(hands);
         waited += OffscreenGame::Frame)
    {
        const CGameView* table = CGameModule::instance()->get_m_gameView();
        if (table && table->getControlMode() == ControlMode::OwnTurn && game.showing("btn_fold"))
        {
            // The buttons slide in first.
            game.run(ButtonsSeconds);
            game.tap("btn_fold");
        }
        game.run(OffscreenGame::Frame);
    }
    return game.handsFinished() - start;
}

// Peak memory of the whole process after ten hands: Java layer, practice servers and the graphics library included.
void peakAfterTenHands(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Table);
    if (!game)
        return;
    for (auto _ : state)
        state.counters["hands"] = static_cast<double>(playHands(*game, WarmHands));
    state.counters["peak_rss_MB"] = static_cast<double>(peakResidentBytes()) / Megabyte;
    state.counters["rss_MB"] = static_cast<double>(residentBytes()) / Megabyte;
    state.counters["textures"] = static_cast<double>(stage::Texture::count());
    state.counters["texture_MB"] = static_cast<double>(stage::Texture::pixelBytes()) / Megabyte;
}
BENCHMARK(peakAfterTenHands)->Name("Game/peakMemory/tenHands")->Iterations(1)->Unit(benchmark::kSecond);

// One frame of the table in play, stepped but not drawn.
void tableFrame(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Table);
    if (!game)
        return;
    game->run(SettleSeconds);
    std::vector<double> millis;
    for (auto _ : state)
    {
        game->settle();
        const auto spent = game->frame();
        millis.push_back(Millis(spent).count());
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
    reportFrames(state, millis);
    state.counters["nodes"] = static_cast<double>(game->nodeCount());
}
BENCHMARK(tableFrame)
    ->Name("Game/table/frame")
    ->Iterations(TableFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// How many times over the boxes of the table's pictures and texts cover the screen, without their bleeds.
double boxCoverage()
{
    const stage::Size screen = stage::Director::instance().windowSize();
    const stage::Rect whole{{}, screen};
    double covered = 0;
    stage::Director::instance().forEachInDrawingOrder([&](stage::Node& node) {
        if (!node.isVisible())
            return false;
        if (!node.picture().empty() || !node.text().empty())
        {
            const stage::Rect box = node.screenBox();
            const float left = std::max(box.origin.x, whole.origin.x), bottom = std::max(box.origin.y, whole.origin.y);
            const float right = std::min(box.origin.x + box.size.width, screen.width);
            const float top = std::min(box.origin.y + box.size.height, screen.height);
            if (right > left && top > bottom)
                covered += double(right - left) * double(top - bottom);
        }
        return true;
    });
    return covered / (double(screen.width) * double(screen.height));
}

double drawnTableMs = 0;
double drawnCoverage = 0;

/// The screens' worth of pixels that drawings covered between two counts of the renderer, bleeds and all.
double screensDrawn(const stage::Renderer& renderer, double pixelsBefore, std::size_t frames)
{
    const double screen = double(renderer.pixelWidth()) * double(renderer.pixelHeight());
    return (renderer.drawnPixels() - pixelsBefore) / screen / double(std::max<std::size_t>(frames, 1));
}

/// One frame of the table drawn, for the pixels that it covers.
double tableCoverage(stage::Renderer& renderer)
{
    const double before = renderer.drawnPixels();
    stage::Director::instance().setNeedsRedraw();
    stage::Director::instance().draw(renderer);
    renderer.finish();
    return screensDrawn(renderer, before, 1);
}

// The same frame drawn by the game's renderer and finished by the graphics library.
void drawnTableFrame(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Table);
    if (!game)
        return;
    game->run(SettleSeconds);
    stage::Renderer& renderer = game->screen().renderer();
    std::vector<double> millis, calls;
    const std::size_t submitted = renderer.submissions();
    const double pixelsBefore = renderer.drawnPixels();
    for (auto _ : state)
    {
        game->settle();
        const auto stepped = game->frame();
        const auto start = std::chrono::steady_clock::now();
        stage::Director::instance().draw(renderer);
        // The main thread's part, apart from the wait for the graphics library's threads.
        calls.push_back(Millis(std::chrono::steady_clock::now() - start).count());
        renderer.finish();
        const Millis drawn = std::chrono::steady_clock::now() - start;
        millis.push_back((Millis(stepped) + drawn).count());
        state.SetIterationTime(std::chrono::duration<double>(stepped + drawn).count());
    }
    reportFrames(state, millis);
    state.counters["draw_call_p50_ms"] = percentile(calls, 0.5);
    state.counters["submissions"] =
        static_cast<double>(renderer.submissions() - submitted) / static_cast<double>(state.iterations());
    drawnCoverage = screensDrawn(renderer, pixelsBefore, state.iterations());
    drawnTableMs = percentile(millis, 0.5);
    state.counters["coverage"] = drawnCoverage;
    state.counters["boxes"] = boxCoverage();
}
BENCHMARK(drawnTableFrame)
    ->Name("Game/table/drawn")
    ->Iterations(TableFrames / 10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A bare loop on the same renderer: one screen-sized picture blended over the screen as many times as the table's
// drawings cover it, in as few drawings as can be.
void bareSdlFrame(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Table);
    if (!game)
        return;
    stage::Renderer& renderer = game->screen().renderer();
    if (drawnCoverage == 0)
        drawnCoverage = tableCoverage(renderer);
    const int width = renderer.pixelWidth(), height = renderer.pixelHeight();
    // Drawn one for one on whole pixels, as the table's picture of its still parts is, a picture is read without
    // filtering: blending four pixels where each falls on one would only slow the bare loop down.
    const stage::Ref<stage::Texture> picture = stage::Texture::target(width, height, stage::Filtering::Nearest);
    if (!picture)
        return state.SkipWithError("no picture to draw");
    renderer.pushTarget(*picture, {float(width), float(height)}, stage::Color4(0x60, 0x60, 0x60, 0x60));
    renderer.popTarget();
    const stage::Size screen = stage::Director::instance().windowSize();
    const stage::Color4 white{255, 255, 255, 255};
    std::vector<double> millis;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        renderer.clear({0, 0, 0, 255});
        for (double left = drawnCoverage; left > 0; left -= 1)
        {
            const auto part = static_cast<float>(std::min(1.0, left));
            renderer.drawQuad(picture.get(), {}, {{}, {screen.width, screen.height * part}}, {{0, 0}, {1, part}},
                              white);
        }
        renderer.finish();
        const Millis spent = std::chrono::steady_clock::now() - start;
        millis.push_back(spent.count());
        state.SetIterationTime(spent.count() / 1000);
    }
    stage::Director::instance().setNeedsRedraw();
    reportFrames(state, millis);
    state.counters["coverage"] = drawnCoverage;
    if (drawnTableMs > 0)
        state.counters["table_over_bare_p50"] = drawnTableMs / percentile(millis, 0.5);
}
BENCHMARK(bareSdlFrame)
    ->Name("Game/table/bareSdl")
    ->Iterations(TableFrames / 10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Many hands at one table: after warm-up the nodes come back to their count and memory stays put.
void manyHands(benchmark::State& state)
{
    OffscreenGame* game = gameAt(state, Place::Table);
    if (!game)
        return;
    playHands(*game, WarmHands);
    const Footprint warm = Footprint::of(*game);
    std::size_t played = 0;
    for (auto _ : state)
        played = playHands(*game, static_cast<std::size_t>(state.range(0)));
    state.counters["hands"] = static_cast<double>(played);
    reportGrowth(state, *game, warm);
}
BENCHMARK(manyHands)->Name("Game/long/hands")->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}
