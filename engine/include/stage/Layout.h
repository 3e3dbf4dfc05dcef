// Builds widgets from layout files, and plays a layout's named animations: tracks that move fields of its widgets
// through key frames in game time. A broken layout is reported with its file and the fault (stage::reportAssetFault)
// and builds what it can.
#pragma once

#include "stage/Widget.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage
{

/// The root widget of a layout file, autoreleased, with the layout's animations; null when the file cannot be read.
/// For a language written from the right the layout reads from the right, as if seen in a mirror: each widget's box
/// lies as far from its parent's right edge as the file puts it from the left one, and texts align to the other
/// edge. Pictures are not turned over; a widget whose "mirror" is false keeps its place, with all below it.
Widget* loadLayout(std::string_view path);

/// Where code that lays out children itself, as rows and grids, puts one so that it reads as a layout does: at the
/// place given, or for a language written from the right at that place seen in the mirror.
Vec2 readingPlace(const Node& parent, const Node& child, Vec2 at);
/// A step along a row from one child to the next, in the reading order of the layouts: to the right, or to the left
/// for a language written from the right.
float readingStep(float step);

class LayoutAnimation
{
public:
    using Done = std::function<void()>;
    struct Track;

    LayoutAnimation(Widget& root, std::string name, std::vector<Track> tracks, bool loops);
    LayoutAnimation(const LayoutAnimation&) = delete;
    ~LayoutAnimation();

    const std::string& name() const { return m_name; }
    /// Starts from the beginning, looping as the layout says unless told otherwise; `done` runs when a play that does
    /// not loop ends. Playing it again restarts it.
    void play(Done done = {}, std::optional<bool> loop = std::nullopt);
    /// Stops where it is.
    void stop();
    /// Puts every moved field where it is at that time.
    void seek(float seconds);
    bool isPlaying() const;
    /// Seconds from the start to the last key frame of the last copy.
    float duration() const { return m_duration; }
    bool loops() const { return m_loops; }
    /// A multiplier of game time.
    void setSpeed(float speed) { m_speed = speed; }
    /// Runs each time a looping play comes round.
    void setLoopListener(std::function<void()> listener) { m_looped = std::move(listener); }

private:
    std::string key() const;
    void step(float dt);

    Widget& m_root;
    std::string m_name;
    std::vector<Track> m_tracks;
    float m_duration = 0;
    bool m_loops;
    bool m_looping = false;
    float m_time = 0;
    float m_speed = 1;
    Done m_done;
    std::function<void()> m_looped;
};

}
