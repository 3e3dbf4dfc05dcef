// The engine off screen on a stepped clock, worked as a player would: taps, strokes, typing and the back key go
// through the ordinary dispatch, and game time moves only when told. Tests use it in-process; the driver puts its
// line protocol in front of it.
#pragma once

#include "stage/Clock.h"
#include "stage/Files.h"
#include "stage/Geometry.h"
#include "stage/Node.h"
#include "stage/Screen.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Harness
{
public:
    /// Seconds of game time in a frame.
    static constexpr float Frame = 1.0f / 30;
    /// Seconds that a drag takes.
    static constexpr float StrokeTime = 0.3f;

    /// Opens the offscreen screen; throws std::runtime_error when there is none.
    Harness();
    ~Harness();

    /// Runs frames as fast as it can until that much game time has passed.
    void run(double seconds);
    /// Runs frames at their real pace.
    void wait(double seconds);
    /// As wait, until a node of that name is showing; false if none came in time.
    bool until(std::string_view name, double seconds);
    /// One frame of game time.
    void frame();
    /// Waits, briefly, until every TCP socket of the process has handed its bytes over, so that a stepped frame sees
    /// what a real one would have after its time.
    static void waitForQuietSockets();

    /// The topmost showing node of that name, or null.
    static stage::Node* showing(std::string_view name);
    /// Presses and releases on the centre of the topmost showing node of that name; false if there is none.
    bool tap(std::string_view name);
    void tap(stage::Vec2 at);
    void drag(stage::Vec2 from, stage::Vec2 to);
    void type(std::string_view text);
    void back();

    /// The showing widgets in drawing order, as a JSON array.
    std::string widgets() const;
    stage::Image shot();
    bool shot(const std::string& file);

    /// One line of the driver's protocol; the answer is "ok", "ok PAYLOAD" or "error REASON". `quit` is the caller's.
    std::string execute(std::string_view line);
    /// Answers each line of the input with one flushed line of output, until `quit`, the end of the input or, after
    /// an answer, `ended` turning true.
    void serve(std::istream& input, std::ostream& output, const std::function<bool()>& ended = {});

private:
    stage::SteppedClock m_clock;
    std::unique_ptr<stage::Screen> m_screen;
};
