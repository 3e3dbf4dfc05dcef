/*
 * Changes nodes over time, with simple actions that set one property and others that combine them.
 * A parent hands its time down: advance() adds a frame's time, setTime() decides whether the end
 * is reached, and seek() brings the action to that moment, in the combining actions by setting the
 * time of their parts. start() must come before any of this, because it sets the target and lets a
 * tween read the node's state. The functions at the end build these classes and are how callers
 * get an action.
 */
#include "stage/Action.h"

#include "stage/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace stage
{
namespace
{

// Thirty frames of 1/30 s are to end a one-second action, whatever the rounding.
constexpr float Tolerance = 1e-4f;

Vec2 lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}

// A t outside 0 to 1 goes past the ends on purpose, since an easing such as BackOut gives values
// above 1.
float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The clamp matters when an easing overshoots: from 0 to 255 at t = 1.1 comes to about 280, which
// would wrap round to a small opacity in a byte.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0l, 255l));
}

using Updater = std::function<void(Node&, float t)>;
/// Takes the node's starting state and gives what moves it from there.
using Starter = std::function<Updater(Node&)>;

// Works in two stages: start() runs the starter, which reads the node and returns the updater with
// those values kept inside. Each new start reads the node afresh, so a moveBy of 10 repeated three
// times moves it by 30. An update before the first start would call an empty function and throw.
class Tween final : public Action
{
public:
    Tween(float duration, Starter starter) : Action(duration), m_starter(std::move(starter)) {}

    void start(Node* target) override
    {
        Action::start(target);
        m_update = m_starter(*target);
    }
    void update(float t) override { m_update(*target(), t); }

private:
    Starter m_starter;
    Updater m_update;
};

Ref<Action> tween(float duration, Starter starter)
{
    return makeRef<Tween>(duration, std::move(starter));
}

/// Does one thing at once.
class Instant final : public Action
{
public:
    explicit Instant(std::function<void(Node&)> what) : m_what(std::move(what)) {}
    void update(float) override
    {
        // Further updates in the same run do nothing; only start() arms it again, which lets a
        // repeated sequence make its call once each round.
        if (!m_ran)
            m_what(*target());
        m_ran = true;
    }
    void start(Node* target) override
    {
        Action::start(target);
        m_ran = false;
    }

private:
    std::function<void(Node&)> m_what;
    bool m_ran = false;
};

Ref<Action> instant(std::function<void(Node&)> what)
{
    return makeRef<Instant>(std::move(what));
}

class Sequence final : public Action
{
public:
    explicit Sequence(std::vector<Ref<Action>> actions) : m_actions(std::move(actions))
    {
        // Records when each part begins: durations of 1, 0.5 and 2 give starts of 0, 1 and 1.5 and
        // a total of 3.5.
        float total = 0;
        for (const auto& action : m_actions)
        {
            m_starts.push_back(total);
            total += action->duration();
        }
        setDuration(total);
    }

    void start(Node* target) override
    {
        Action::start(target);
        m_current = 0;
    }

    void seek(float time) override
    {
        // Each part starts when it is reached, so that it starts from where the one before left the node.
        while (m_current < m_actions.size() && !isDone())
        {
            Action& action = *m_actions[m_current];
            // A part is started when first reached, or again if it is still done from an earlier
            // run of the whole sequence. One that is under way is left to go on.
            if (!action.isStarted() || action.isDone())
                action.start(target());
            const float local = time - m_starts[m_current];
            // One long step can finish several parts. With parts of 1 and 0.5 seconds and a time
            // of 1.2, the first is brought to its end and the second is set to 0.2.
            if (local < action.duration() - Tolerance)
            {
                action.setTime(local);
                return;
            }
            // Set to exactly its duration, so that the part leaves the node in its end state
            // however large the step was.
            action.setTime(action.duration());
            ++m_current;
        }
    }

    void stop() override
    {
        Action::stop();
        // Only the current part can be under way: those before it are done and those after it have
        // not been started in this run.
        if (m_current < m_actions.size())
            m_actions[m_current]->stop();
    }

private:
    std::vector<Ref<Action>> m_actions;
    std::vector<float> m_starts;
    std::size_t m_current = 0;
};

class Spawn final : public Action
{
public:
    explicit Spawn(std::vector<Ref<Action>> actions) : m_actions(std::move(actions))
    {
        float longest = 0;
        for (const auto& action : m_actions)
            longest = std::max(longest, action->duration());
        setDuration(longest);
    }

    // All parts start together and read the same state of the node. Two that set the same property
    // do not add up: the later one in the list overwrites the other.
    void start(Node* target) override
    {
        Action::start(target);
        for (const auto& action : m_actions)
            action->start(target);
    }

    void seek(float time) override
    {
        // A shorter part is held at its own end and skipped once done. With parts of 1 and 3
        // seconds, a step to time 2 sets the first to 1 and the second to 2.
        for (const auto& action : m_actions)
            if (!action->isDone() && !isDone())
                action->setTime(std::min(time, action->duration()));
    }

    void stop() override
    {
        Action::stop();
        for (const auto& action : m_actions)
            action->stop();
    }

private:
    std::vector<Ref<Action>> m_actions;
};

class Repeat final : public Action
{
public:
    // The base class is initialised before the members, so the duration is read before the pointer
    // is moved away. The action must not be null.
    Repeat(Ref<Action> action, int times)
        : Action(action->duration() * static_cast<float>(times)), m_action(std::move(action)), m_times(times)
    {
    }

    void start(Node* target) override
    {
        Action::start(target);
        m_action->start(target);
        m_round = 0;
    }

    void seek(float time) override
    {
        const float each = m_action->duration();
        while (m_round < m_times && !isDone())
        {
            // With rounds of 1 second and a time of 2.5, rounds 0 and 1 are finished in turn and
            // round 2 is set to 0.5. With no rounds the loop is never entered.
            const float local = time - each * static_cast<float>(m_round);
            if (local < each - Tolerance)
            {
                m_action->setTime(local);
                return;
            }
            m_action->setTime(each);
            // The start comes only when another round follows, so that after the last one the
            // action stays finished and the node keeps its end state.
            if (++m_round < m_times && !isDone())
                m_action->start(target());
        }
    }

    void stop() override
    {
        Action::stop();
        m_action->stop();
    }

private:
    Ref<Action> m_action;
    int m_times;
    int m_round = 0;
};

// Overrides advance() and not seek(), because it has no end to measure against: it never marks
// itself done and never hands time back.
class RepeatForever final : public Action
{
public:
    explicit RepeatForever(Ref<Action> action) : m_action(std::move(action)) {}

    void start(Node* target) override
    {
        Action::start(target);
        m_action->start(target);
    }

    float advance(float dt) override
    {
        // An action without a duration runs once a frame, never in a loop of its own.
        if (m_action->duration() <= 0)
        {
            m_action->start(target());
            m_action->setTime(0);
            return 0;
        }
        float left = dt;
        while (!isDone())
        {
            // The time left over at the end of a round goes into the next. A one-second action at
            // 0.9 given 0.3 ends with 0.2 left, starts again and moves on by 0.2; dropping the
            // rest would make the loop lag a little each round.
            left = m_action->advance(left);
            if (!m_action->isDone())
                break;
            m_action->start(target());
            if (left <= 0)
                break;
        }
        return 0;
    }

    void stop() override
    {
        Action::stop();
        m_action->stop();
    }

private:
    Ref<Action> m_action;
};

class Eased final : public Action
{
public:
    Eased(Easing easing, Ref<Action> action) : Action(action->duration()), m_easing(easing), m_action(std::move(action))
    {
    }

    void start(Node* target) override
    {
        Action::start(target);
        m_action->start(target);
    }
    // Calls seek() and not setTime(), because an easing may pass 1 before the end. setTime() would
    // then mark the inner action done too early, and parents such as Sequence stop working once
    // they are done.
    void update(float t) override { m_action->seek(ease(m_easing, t) * m_action->duration()); }
    void stop() override
    {
        Action::stop();
        m_action->stop();
    }

private:
    Easing m_easing;
    Ref<Action> m_action;
};

// Four pieces of the same parabola, each shifted in t and raised. The first three end at 1, where
// the next begins: at t = 2 / 2.75 the second gives 0.25 + 0.75. The comma shifts t before the
// value is worked out.
float bounceOut(float t)
{
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
        return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d)
        return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

/// A point of a cardinal spline between p1 and p2.
Vec2 cardinal(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t)
{
    // The weights add up to 1 and give exactly p1 at t = 0 and p2 at t = 1, so neighbouring
    // segments meet. A tension of 1 makes s zero and the path straight between the points.
    const float s = (1 - tension) / 2, t2 = t * t, t3 = t2 * t;
    const float b0 = s * (-t3 + 2 * t2 - t);
    const float b1 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b2 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b3 = s * (t3 - t2);
    return p0 * b0 + p1 * b1 + p2 * b2 + p3 * b3;
}

}

void Action::start(Node* target)
{
    m_target = target;
    m_elapsed = 0;
    m_done = false;
}

// Within the tolerance of the end the time snaps to the duration, so the last seek lands on the
// end exactly. The done mark is set only after the seek, because the combining actions do nothing
// in seek() once they are done. An action of no duration ends on its first call.
void Action::setTime(float time)
{
    m_elapsed = time;
    const bool ends = time >= m_duration - Tolerance;
    seek(ends ? m_duration : time);
    if (ends)
        m_done = true;
}

float Action::advance(float dt)
{
    if (m_done)
        return dt;
    const float time = m_elapsed + dt;
    setTime(time);
    // Returns the part of dt that was not needed: a one-second action at 0.9 given 0.3 returns
    // 0.2. Ending early within the tolerance would make this negative, hence the lower bound of 0.
    return m_done ? std::max(0.0f, time - m_duration) : 0;
}

float ease(Easing easing, float t)
{
    switch (easing)
    {
    case Easing::Linear: return t;
    case Easing::In: return t * t;
    case Easing::Out: return t * (2 - t);
    case Easing::InOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    // The power never reaches 0: at t = 0 it is still about 0.001, so the start is set by hand, as
    // the end is for ExpoOut.
    case Easing::ExpoIn: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Easing::ExpoOut: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Easing::BackOut: {
        constexpr float overshoot = 1.70158f;
        const float u = t - 1;
        // Gives 0 at t = 0 and 1 at t = 1 but runs past 1 between them: at t = 0.5 it is about
        // 1.088.
        return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Easing::BounceOut: return bounceOut(t);
    }
    return t;
}

// Names must match exactly, capitals included; an unknown one gives an empty result and leaves the
// choice of a default to the caller.
std::optional<Easing> easingNamed(std::string_view name)
{
    static constexpr std::pair<std::string_view, Easing> names[] = {
        {"linear", Easing::Linear},   {"in", Easing::In},
        {"out", Easing::Out},         {"inOut", Easing::InOut},
        {"expoIn", Easing::ExpoIn},   {"expoOut", Easing::ExpoOut},
        {"backOut", Easing::BackOut}, {"bounceOut", Easing::BounceOut}};
    for (const auto& [each, easing] : names)
        if (each == name)
            return easing;
    return std::nullopt;
}

Ref<Action> moveTo(float duration, Vec2 to)
{
    return tween(duration, [to](Node& node) -> Updater {
        return [from = node.position(), to](Node& n, float t) { n.setPosition(lerp(from, to, t)); };
    });
}

Ref<Action> moveBy(float duration, Vec2 by)
{
    return tween(duration, [by](Node& node) -> Updater {
        // Set from the starting position each time rather than added to step by step, so rounding
        // does not pile up over the frames.
        return [from = node.position(), by](Node& n, float t) { n.setPosition(from + by * t); };
    });
}

// The path runs through the given points only. The node's own position is not part of it, so the
// node jumps to the first point at the start.
Ref<Action> splineTo(float duration, std::vector<Vec2> points, float tension)
{
    return tween(duration, [points = std::move(points), tension](Node&) -> Updater {
        return [points, tension](Node& n, float t) {
            if (points.empty())
                return;
            const auto last = static_cast<int>(points.size()) - 1;
            // The end points stand in for the neighbours that the first and last segments lack.
            const auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
            const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(last);
            // With four points, t = 0.5 gives 1.5 along, so segment 1 at 0.5. At t = 1 the cap
            // keeps segment 2 with a local time of 1, which is the last point. A single point
            // gives segment 0 and stays there.
            const int segment = std::min(static_cast<int>(along), std::max(last - 1, 0));
            const float local = along - static_cast<float>(segment);
            n.setPosition(cardinal(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), tension, local));
        };
    });
}

Ref<Action> scaleTo(float duration, float scale)
{
    return scaleTo(duration, scale, scale);
}

Ref<Action> scaleTo(float duration, float x, float y)
{
    return tween(duration, [x, y](Node& node) -> Updater {
        return [fx = node.scaleX(), fy = node.scaleY(), x, y](Node& n, float t) {
            n.setScale(lerp(fx, x, t), lerp(fy, y, t));
        };
    });
}

Ref<Action> rotateBy(float duration, float degrees)
{
    return tween(duration, [degrees](Node& node) -> Updater {
        return [from = node.rotation(), degrees](Node& n, float t) { n.setRotation(from + degrees * t); };
    });
}

Ref<Action> fadeTo(float duration, std::uint8_t opacity)
{
    return tween(duration, [opacity](Node& node) -> Updater {
        return [from = node.opacity(), opacity](Node& n, float t) { n.setOpacity(lerpByte(from, opacity, t)); };
    });
}

Ref<Action> fadeIn(float duration)
{
    return fadeTo(duration, 255);
}

Ref<Action> fadeOut(float duration)
{
    return fadeTo(duration, 0);
}

Ref<Action> blink(float duration, int times)
{
    return tween(duration, [times](Node& node) -> Updater {
        return [visible = node.isVisible(), times](Node& n, float t) {
            if (t >= 1)
                return n.setVisible(visible);
            // Each slice is hidden in its first half and shown in its second: two blinks are
            // hidden up to 0.25 and shown up to 0.5, then the same again. The end restores the
            // visibility found at the start, and the lower bound of 1 prevents a division by zero.
            const float slice = 1.0f / static_cast<float>(std::max(times, 1));
            n.setVisible(std::fmod(t, slice) > slice / 2);
        };
    });
}

// Both angles come from the caller; the node's present turn is not read, unlike in rotateBy.
Ref<Action> flip(float duration, float fromDegrees, float byDegrees)
{
    return tween(duration, [fromDegrees, byDegrees](Node&) -> Updater {
        return [fromDegrees, byDegrees](Node& n, float t) { n.setTurn(fromDegrees + byDegrees * t); };
    });
}

Ref<Action> show()
{
    return instant([](Node& node) { node.setVisible(true); });
}

Ref<Action> hide()
{
    return instant([](Node& node) { node.setVisible(false); });
}

Ref<Action> place(Vec2 at)
{
    return instant([at](Node& node) { node.setPosition(at); });
}

Ref<Action> call(std::function<void()> function)
{
    return instant([function = std::move(function)](Node&) { function(); });
}

Ref<Action> removeSelf()
{
    return instant([](Node& node) { node.removeFromParent(); });
}

Ref<Action> delay(float duration)
{
    // Changes nothing on the node; its duration alone holds back what follows in a sequence.
    return tween(duration, [](Node&) -> Updater { return [](Node&, float) {}; });
}

Ref<Action> sequence(Actions actions)
{
    return sequence(std::vector<Ref<Action>>(actions));
}

Ref<Action> sequence(std::vector<Ref<Action>> actions)
{
    // Null entries are dropped, so a caller may pass null for a step it does not need. The
    // constructor reads the duration of each part and could not take one.
    std::erase(actions, nullptr);
    return makeRef<Sequence>(std::move(actions));
}

Ref<Action> spawn(Actions actions)
{
    return spawn(std::vector<Ref<Action>>(actions));
}

Ref<Action> spawn(std::vector<Ref<Action>> actions)
{
    std::erase(actions, nullptr);
    return makeRef<Spawn>(std::move(actions));
}

Ref<Action> repeat(Ref<Action> action, int times)
{
    // A negative count is taken as 0, which gives an action with no duration that never updates
    // its inner action.
    return makeRef<Repeat>(std::move(action), std::max(times, 0));
}

Ref<Action> repeatForever(Ref<Action> action)
{
    return makeRef<RepeatForever>(std::move(action));
}

// The result lasts as long as the inner action, which must not be null because its duration is
// read at once.
Ref<Action> eased(Easing easing, Ref<Action> action)
{
    return makeRef<Eased>(easing, std::move(action));
}

}
