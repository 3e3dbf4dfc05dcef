// Runs the game: it holds the running scene, steps game time frame by frame (schedulers, actions, pending texture
// loads) and draws the scene when something changed.
#pragma once

#include "stage/Geometry.h"
#include "stage/Object.h"

#include <chrono>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace stage
{

class Node;
class Renderer;
class Scene;

class Director
{
public:
    static constexpr Size DefaultDesignSize{1136, 640};

    static Director& instance();

    /// The design is stretched over the whole window, whatever its shape (the exact-fit policy).
    void setDesignSize(Size size);
    /// The size of the screen in design units.
    Size windowSize() const { return m_designSize; }
    Vec2 windowCentre() const { return {m_designSize.width / 2, m_designSize.height / 2}; }
    /// Pixels of the window for a unit of the design, for drawing crisp pictures and texts.
    float pixelsPerUnit() const;

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double animationInterval() const { return m_interval; }

    /// While stopped, as in the background, no game time passes: no schedule, action or frame runs.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }

    void runScene(Scene* scene);
    Scene* runningScene() const { return m_scene; }
    /// Takes the scene off, as the program ends; its nodes leave and go.
    void end();

    /// One frame of game time: the main scheduler, then every node in the scene, then finished texture loads; the
    /// autorelease pool is drained at the end. Nothing runs while stopped.
    void step(float dt);
    /// Steps by the time since the last call, as the clock tells it.
    void stepByClock();

    /// Whether the screen would look different if drawn now.
    bool needsRedraw() const { return m_dirty; }
    void setNeedsRedraw() { m_dirty = true; }
    /// Draws the running scene on the renderer's current target.
    void draw(Renderer& renderer);

    /// The renderer that textures are made for; the screen sets it.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* renderer() const { return m_renderer; }

    /// Hands the back key to the layer that takes it: the search goes from the topmost node down, each node's
    /// children before the node, and passes by whatever is hidden.
    void deliverBackKey();
    /// The menu key reaches no layer.
    void deliverMenuKey() {}
    /// Hands a wheel turn to the topmost node under the pointer that scrolls.
    void deliverWheel(Vec2 pointer, Vec2 delta);

    /// Work that goes on outside game time, such as bytes on their way through loopback sockets, may ask to settle
    /// before each stepped frame, so that a test's frame sees what a real one would after its time. A settler waits,
    /// briefly and boundedly, until its work is quiet.
    void addSettler(const void* owner, std::function<void()> settler);
    void removeSettlers(const void* owner);
    /// Lets all settle; the harness calls it before each frame, the window never.
    void settle();

    /// Visits the running scene's nodes in drawing order; the function says whether to go below a node.
    void forEachInDrawingOrder(const std::function<bool(Node&)>& visit) const;

    // Nodes tell the director when they enter and leave the running scene, so that it can step them.
    void nodeEntered(Node* node);
    void nodeLeft(Node* node);

private:
    Director() = default;
    void forgetLeftNodes();

    Size m_designSize = DefaultDesignSize;
    double m_interval = 1.0 / 60;
    bool m_animating = true;
    bool m_dirty = true;
    Ref<Scene> m_scene;
    Renderer* m_renderer = nullptr;
    std::vector<Node*> m_runningNodes;
    std::vector<std::pair<const void*, std::function<void()>>> m_settlers;
    std::chrono::nanoseconds m_lastStep{};
};

}
