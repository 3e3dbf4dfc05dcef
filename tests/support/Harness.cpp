/*
 * Plays the engine one frame at a time and turns lines of text into input, waits and queries.
 * serve reads a line, execute splits and checks it, and the matching public method does the work,
 * so a command line and a direct call from a test behave alike. Game time moves in frame(), which
 * keeps the clock and the director in step and gives socket traffic a moment to get through.
 * Finding a node by name and listing the widgets walk the same tree in drawing order and judge by
 * the same rule whether a node is on screen.
 */
#include "Harness.h"

#include "stage/Director.h"
#include "stage/Keyboard.h"
#include "stage/Log.h"
#include "stage/TouchDispatcher.h"

#include <json/value.h>
#include <json/writer.h>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace
{

using namespace stage;

// The finger of the harness; the mouse of a real window is another.
constexpr int HarnessTouch = 1;
// 0.3 s at 30 frames a second is 9 frames. The half rounds to nearest, since a float quotient just
// under 9 would be cut to 8.
constexpr int StrokeFrames = static_cast<int>(Harness::StrokeTime / Harness::Frame + 0.5f);

// How long a frame may wait for bytes still on their way through a socket.
constexpr auto QuietLimit = std::chrono::milliseconds(50);

// getsockopt fails on anything that is not a socket, so files and pipes come out false, and the
// domain check drops Unix sockets.
bool isTcp(int fd)
{
    int domain = 0, type = 0;
    socklen_t size = sizeof domain;
    if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0 || (domain != AF_INET && domain != AF_INET6))
        return false;
    // The first call wrote a length back through `size`, so it is set again for the second.
    size = sizeof type;
    return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_STREAM;
}

/// Whether some TCP socket of the process still holds bytes back, unsent, as Nagle's rule may keep them a while even on
/// loopback. Bytes sent and not yet acknowledged are in the peer's hands already; waiting for their acknowledgement
/// would wait for the peer's delayed one, up to 40 ms.
bool bytesOnTheWay()
{
    // With the error code given, a folder that cannot be opened leaves the loop empty instead of
    // throwing, and the answer is then false.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
    {
        // The entries are named by descriptor number. The walk's own open folder may be among
        // them, and isTcp drops it as no socket.
        int fd = -1;
        const std::string name = entry.path().filename().string();
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc() || !isTcp(fd))
            continue;
        int unsent = 0;
        // SIOCOUTQNSD counts the bytes not yet sent, while SIOCOUTQ would also count those
        // awaiting acknowledgement. A socket that refuses the call, as a listening one does,
        // counts as quiet.
        if (ioctl(fd, SIOCOUTQNSD, &unsent) == 0 && unsent > 0)
            return true;
    }
    return false;
}

// The centre alone decides: a node half off the screen still counts while its centre is on it.
// Whether another node covers it is not looked at.
bool centreOnScreen(const Node& node)
{
    const Size screen = Director::instance().windowSize();
    return Rect{{}, screen}.contains(node.screenBox().centre());
}

// The words are views into `line` and are good only as long as its text. Runs of spaces give no
// empty words, so " tap  ok " gives "tap" and "ok".
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    while (!line.empty())
    {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        line.remove_prefix(start);
        // The last word has no space after it, and the clamp turns npos into the end of the line.
        const auto end = std::min(line.find(' '), line.size());
        result.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return result;
}

// The whole text must be one finite number: "1.5" passes, while "1.5s", "inf", "nan" and an empty
// text give nothing.
std::optional<float> number(std::string_view text)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// All or nothing: a wrong count or a single bad number rejects the lot, so callers may index up to
// `count` without checking.
std::optional<std::vector<float>> numbers(std::span<const std::string_view> texts, std::size_t count)
{
    if (texts.size() != count)
        return std::nullopt;
    std::vector<float> values;
    for (const auto text : texts)
        if (const auto value = number(text))
            values.push_back(*value);
        else
            return std::nullopt;
    return values;
}

Json::Value describe(Node& node)
{
    const Rect box = node.screenBox();
    Json::Value widget(Json::objectValue);
    widget["name"] = node.name();
    widget["kind"] = std::string(node.kind());
    widget["text"] = node.text();
    widget["picture"] = node.picture();
    widget["covers"] = node.covers();
    widget["enabled"] = node.enabled();
    Json::Value where(Json::arrayValue);
    for (const float v : {box.origin.x, box.origin.y, box.size.width, box.size.height})
        where.append(std::round(v * 10) / 10);
    widget["box"] = where;
    widget["clipped"] = node.clipped();
    return widget;
}

}

// The deadline is fixed on entry and measured in real time. Once it passes, the frame goes on even
// with bytes still unsent, so a stuck peer costs 50 ms a call and cannot hang the harness.
void Harness::waitForQuietSockets()
{
    for (const auto deadline = std::chrono::steady_clock::now() + QuietLimit;
         bytesOnTheWay() && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The clock is a member declared before the screen, so it is in place before the screen opens and
// before the director starts.
Harness::Harness()
{
    std::string fault;
    m_screen = Screen::open({.title = "Tavo Poker", .offscreen = true, .resizable = false}, fault);
    if (!m_screen)
        throw std::runtime_error("no offscreen screen: " + fault);
    Director::instance().startAnimation();
}

// The director ends while the screen is still open, and the screen closes before the clock member
// goes.
Harness::~Harness()
{
    Director::instance().end();
    m_screen.reset();
}

// The first wait covers bytes sent since the last frame, the second those sent while settling. The
// clock moves before the step, so code run by the step already reads the new time.
void Harness::frame()
{
    waitForQuietSockets();
    Director::instance().settle();
    waitForQuietSockets();
    m_clock.advance(std::chrono::duration_cast<Duration>(std::chrono::duration<float>(Frame)));
    Director::instance().step(Frame);
}

// Rounds to whole frames: 1 s gives 30, 0.02 s gives one and 0.01 s gives none.
void Harness::run(double seconds)
{
    for (auto frames = std::lround(seconds / Frame); frames > 0; --frames)
        frame();
}

// The sleep before each frame gives other threads and servers real time to work. The frame's own
// work comes on top, so this can last longer than `seconds`.
void Harness::wait(double seconds)
{
    for (auto frames = std::lround(seconds / Frame); frames > 0; --frames)
    {
        std::this_thread::sleep_for(std::chrono::duration<float>(Frame));
        frame();
    }
}

// Looks before the first frame, so a node already showing succeeds at once even with 0 seconds.
// One second allows 30 frames and 31 looks, the last after the final frame.
bool Harness::until(std::string_view name, double seconds)
{
    for (auto frames = std::lround(seconds / Frame); !showing(name); --frames)
    {
        if (frames <= 0)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<float>(Frame));
        frame();
    }
    return true;
}

// Later nodes are drawn over earlier ones, so the last match wins. The pointer holds no reference;
// use it before another frame can remove the node.
Node* Harness::showing(std::string_view name)
{
    Node* topmost = nullptr;
    Director::instance().forEachInDrawingOrder([&](Node& node) {
        if (!node.isVisible())
            return false;
        if (node.name() == name && centreOnScreen(node))
            topmost = &node;
        return true;
    });
    return topmost;
}

// The name only yields a point. The dispatcher decides from that point who gets the touch, which
// need not be the node found here.
bool Harness::tap(std::string_view name)
{
    const Node* node = showing(name);
    if (!node)
        return false;
    tap(node->screenBox().centre());
    return true;
}

// The frame between press and release lets the engine see the finger down, and the one after lets
// it act on the release.
void Harness::tap(Vec2 at)
{
    TouchDispatcher::instance().began(HarnessTouch, at);
    frame();
    TouchDispatcher::instance().ended(HarnessTouch, at);
    frame();
}

// The finger moves by ninths of the way: from 0 to 90 it passes 10, 20 and so on, and reaches the
// end before the release. With the closing frame a drag takes 10 frames.
void Harness::drag(Vec2 from, Vec2 to)
{
    auto& touches = TouchDispatcher::instance();
    touches.began(HarnessTouch, from);
    for (int step = 1; step <= StrokeFrames; ++step)
    {
        frame();
        touches.moved(HarnessTouch, from + (to - from) * (static_cast<float>(step) / StrokeFrames));
    }
    touches.ended(HarnessTouch, to);
    frame();
}

void Harness::type(std::string_view text)
{
    Keyboard::instance().type(text);
    frame();
}

void Harness::back()
{
    Director::instance().deliverBackKey();
    frame();
}

// Nodes with an empty kind are left out of the list, but the walk goes on past them.
std::string Harness::widgets() const
{
    Json::Value list(Json::arrayValue);
    Director::instance().forEachInDrawingOrder([&](Node& node) {
        if (!node.isVisible())
            return false;
        if (!node.kind().empty() && centreOnScreen(node))
            list.append(describe(node));
        return true;
    });
    Json::StreamWriterBuilder writer;
    // Empty indentation keeps the JSON on one line, as an answer must be.
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, list);
}

Image Harness::shot()
{
    return m_screen->capture();
}

bool Harness::shot(const std::string& file)
{
    return shot().savePng(file);
}

void Harness::serve(std::istream& input, std::ostream& output, const std::function<bool()>& ended)
{
    for (std::string line; std::getline(input, line);)
    {
        // Lines ending in CR LF would otherwise carry the CR into the last argument.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the bare word ends the loop, and it gets no answer; "quit now" goes to execute and
        // comes back as an unknown command.
        if (line == "quit")
            return;
        // std::endl flushes, without which a caller waiting for its answer before sending more
        // could wait for good.
        output << execute(line) << std::endl;
        if (ended && ended())
            return;
    }
}

// `all` and `args` are views into `line`. Arguments are checked before anything is done, so a
// malformed command moves no game time.
std::string Harness::execute(std::string_view line)
{
    const auto all = words(line);
    if (all.empty())
        return "error empty command";
    const std::string_view command = all[0];
    const std::span<const std::string_view> args(all.begin() + 1, all.end());

    if (command == "run" || command == "wait")
    {
        const auto seconds = numbers(args, 1);
        if (!seconds || (*seconds)[0] < 0)
            return format("error %s takes SECONDS", command);
        command == "run" ? run((*seconds)[0]) : wait((*seconds)[0]);
        return "ok";
    }
    if (command == "until")
    {
        const auto seconds = args.size() == 2 ? number(args[1]) : std::nullopt;
        if (!seconds || *seconds < 0)
            return "error until takes NAME SECONDS";
        return until(args[0], *seconds) ? "ok" : format("error no %s showing", args[0]);
    }
    if (command == "tap")
    {
        // One argument is taken as a name even if it looks like a number: "tap 5" looks for a node
        // called "5".
        if (args.size() == 1)
            return tap(args[0]) ? "ok" : format("error no %s showing", args[0]);
        const auto point = numbers(args, 2);
        if (!point)
            return "error tap takes NAME or X Y";
        tap({(*point)[0], (*point)[1]});
        return "ok";
    }
    if (command == "drag")
    {
        const auto points = numbers(args, 4);
        if (!points)
            return "error drag takes X1 Y1 X2 Y2";
        drag({(*points)[0], (*points)[1]}, {(*points)[2], (*points)[3]});
        return "ok";
    }
    // The text and the file are the rest of the line, spaces and all.
    const std::string_view rest = line.substr(std::min(line.size(), line.find(command) + command.size() + 1));
    // `rest` starts after exactly one space, so "type  hi" types " hi" with its space. For a bare
    // "type" the clamp leaves it empty rather than past the end.
    if (command == "type")
    {
        type(rest);
        return "ok";
    }
    // With arguments, this command and the next fall through to the unknown command answer.
    if (command == "back" && args.empty())
    {
        back();
        return "ok";
    }
    if (command == "widgets" && args.empty())
        return "ok " + widgets();
    if (command == "shot")
    {
        if (args.empty())
            return "error shot takes FILE";
        return shot(std::string(rest)) ? "ok" : format("error cannot write %s", rest);
    }
    return format("error unknown command %s", line);
}
