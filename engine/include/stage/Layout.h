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
Widget* loadLayout(std::string_view path);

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
