// Actions change a node over time: they move, scale, fade, turn and call back, alone or combined, with easing.
// An action runs on one node at a time; make a new one for each run.
#pragma once

#include "stage/Geometry.h"
#include "stage/Object.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace stage
{

class Node;

class Action : public Object
{
public:
    static constexpr int NoTag = -1;

    explicit Action(float duration = 0) : m_duration(duration) {}

    float duration() const { return m_duration; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    Node* target() const { return m_target; }
    bool isStarted() const { return m_target != nullptr; }
    bool isDone() const { return m_done; }

    /// Begins on a node: the action takes the node's state as its starting point.
    virtual void start(Node* target);
    /// Moves on by dt seconds; returns the time left over once the action has ended, for what follows it.
    virtual float advance(float dt);
    /// Ends the action where it is.
    virtual void stop() { m_done = true; }

    /// Puts the action at a time since its start; at or after its duration it ends.
    void setTime(float time);
    /// Shows the state at a time since the start, which easing may take a little beyond the duration.
    virtual void seek(float time) { update(m_duration > 0 ? time / m_duration : 1); }
    /// Shows the state at a part of the way, 0 to 1.
    virtual void update(float) {}

protected:
    void setDuration(float duration) { m_duration = duration; }
    float elapsed() const { return m_elapsed; }

private:
    float m_duration;
    float m_elapsed = 0;
    int m_tag = NoTag;
    Node* m_target = nullptr;
    bool m_done = false;
};

enum class Easing
{
    Linear,
    In,
    Out,
    InOut,
    ExpoIn,
    ExpoOut,
    BackOut,
    BounceOut,
};

/// The eased part of the way for a part of the time, both 0 to 1 (backOut goes a little beyond).
float ease(Easing easing, float t);
/// The easing of a layout file's name for it: "linear", "in", "out", "inOut", "expoIn", "expoOut", "backOut",
/// "bounceOut".
std::optional<Easing> easingNamed(std::string_view name);

using Actions = std::initializer_list<Ref<Action>>;

Ref<Action> moveTo(float duration, Vec2 to);
Ref<Action> moveBy(float duration, Vec2 by);
/// Through the points in their order, along a cardinal spline: tension 0 is Catmull-Rom.
Ref<Action> splineTo(float duration, std::vector<Vec2> points, float tension = 0);
Ref<Action> scaleTo(float duration, float scale);
Ref<Action> scaleTo(float duration, float x, float y);
Ref<Action> rotateBy(float duration, float degrees);
Ref<Action> fadeTo(float duration, std::uint8_t opacity);
Ref<Action> fadeIn(float duration);
Ref<Action> fadeOut(float duration);
/// Hidden and shown `times` times; the node ends as visible as it began.
Ref<Action> blink(float duration, int times);
/// Turns a card about its vertical axis from one angle through another. Edge on at 90 and 270 degrees, and never
/// mirrored: the face reads the right way round whatever the angle.
Ref<Action> flip(float duration, float fromDegrees, float byDegrees);

Ref<Action> show();
Ref<Action> hide();
Ref<Action> place(Vec2 at);
Ref<Action> call(std::function<void()> function);
/// Takes the node out of its parent, with cleanup.
Ref<Action> removeSelf();
Ref<Action> delay(float duration);

Ref<Action> sequence(Actions actions);
Ref<Action> sequence(std::vector<Ref<Action>> actions);
Ref<Action> spawn(Actions actions);
Ref<Action> spawn(std::vector<Ref<Action>> actions);
Ref<Action> repeat(Ref<Action> action, int times);
Ref<Action> repeatForever(Ref<Action> action);
Ref<Action> eased(Easing easing, Ref<Action> action);

}
