/*
 * Runs one scene at a time and drives its frames. A step advances the main scheduler, ticks the
 * nodes that have work, hands over loaded pictures and then drains the autorelease pool; draw
 * paints the scene tree. Nodes enter themselves in a flat list through nodeEntered and nodeLeft,
 * so a step need not walk the tree. Scene changes and setters here only mark m_dirty, which draw
 * clears, while key and wheel input searches the scene from its last children back.
 */
#include "stage/Director.h"

#include "stage/Clock.h"
#include "stage/Renderer.h"
#include "stage/Scene.h"
#include "stage/Scheduler.h"
#include "stage/TextureCache.h"

#include <algorithm>
#include <ranges>

namespace stage
{
namespace
{

// Pixels a unit when there is no renderer: the built pictures' own.
constexpr float PixelsPerUnitWithoutWindow = 2;

// Children are asked before their parent and later siblings before earlier ones; a hidden node
// rules out its whole subtree.
Node* backKeyTaker(Node& node)
{
    if (!node.isVisible())
        return nullptr;
    for (const auto& child : node.children() | std::views::reverse)
        if (Node* taker = backKeyTaker(*child))
            return taker;
    return node.takesKeys() ? &node : nullptr;
}

bool scrollUnder(Node& node, Vec2 pointer, Vec2 delta)
{
    if (!node.isVisible())
        return false;
    // The loop runs over a copy that holds references, since onWheel may add or remove children.
    for (const auto children = node.children(); const auto& child : children | std::views::reverse)
        if (scrollUnder(*child, pointer, delta))
            return true;
    return node.screenBox().contains(pointer) && node.onWheel(pointer, delta);
}

void walk(Node& node, const std::function<bool(Node&)>& visit)
{
    // Returning false skips the node's descendants only; the walk goes on with its siblings.
    if (!visit(node))
        return;
    for (const auto children = node.children(); const auto& child : children)
        walk(*child, visit);
}

}

Director& Director::instance()
{
    static auto* director = new Director;
    return *director;
}

void Director::setDesignSize(Size size)
{
    m_designSize = size;
    m_dirty = true;
}

void Director::stopAnimation()
{
    m_animating = false;
}

void Director::startAnimation()
{
    m_animating = true;
    // The time spent stopped is not game time.
    m_lastStep = {};
    m_dirty = true;
}

void Director::runScene(Scene* scene)
{
    const Ref<Scene> keep = scene;
    if (m_scene)
    {
        // m_scene is emptied before the callbacks, so code that runs in the old scene's exit finds
        // no current scene.
        const Ref<Scene> old = std::exchange(m_scene, {});
        old->onExit();
        old->cleanup();
    }
    m_scene = scene;
    if (m_scene)
        m_scene->onEnter();
    m_dirty = true;
}

void Director::end()
{
    runScene(nullptr);
    drainAutoreleasePool();
}

void Director::step(float dt)
{
    // Places are closed up before anything walks the list, and even while animation is stopped.
    forgetLeftNodes();
    if (!m_animating)
        return;
    Scheduler::main().update(dt);
    // References are gathered before any tick, because a tick may add nodes to the running list or
    // release them. Nodes that enter meanwhile wait for the next step.
    std::vector<Ref<Node>> busy;
    // The scheduler's work may have cleared places in the list.
    for (Node* node : m_runningNodes)
        if (node && node->isBusy())
            busy.emplace_back(node);
    for (const auto& node : busy)
        if (node->isRunning())
            node->tick(dt);
    TextureCache::instance().deliverLoaded();
    drainAutoreleasePool();
}

void Director::stepByClock()
{
    const auto time = now();
    // The first call after a start has no earlier time and steps by 0, as does a clock that went
    // backwards.
    const auto since = m_lastStep == std::chrono::nanoseconds{} ? std::chrono::nanoseconds{} : time - m_lastStep;
    m_lastStep = time;
    step(std::chrono::duration<float>(std::max(since, std::chrono::nanoseconds{})).count());
}

float Director::pixelsPerUnit() const
{
    return m_renderer && m_designSize.width > 0 ? static_cast<float>(m_renderer->pixelWidth()) / m_designSize.width
                                                : PixelsPerUnitWithoutWindow;
}

void Director::draw(Renderer& renderer)
{
    // Cleared before drawing, so that a redraw asked for while drawing still counts for the next
    // frame.
    m_dirty = false;
    // The window may have crossed the density that the pictures were loaded for.
    TextureCache::instance().matchDensity();
    renderer.clear({0, 0, 0, 255});
    if (m_scene)
        m_scene->visit(renderer, {}, 1);
    renderer.flush();
}

void Director::deliverBackKey()
{
    if (!m_scene)
        return;
    // The reference keeps the taker alive if onBackKey removes it from the scene.
    if (const Ref<Node> taker = backKeyTaker(*m_scene))
        taker->onBackKey();
}

void Director::deliverWheel(Vec2 pointer, Vec2 delta)
{
    if (const Ref<Scene> scene = m_scene)
        scrollUnder(*scene, pointer, delta);
}

void Director::forEachInDrawingOrder(const std::function<bool(Node&)>& visit) const
{
    if (const Ref<Scene> scene = m_scene)
        walk(*scene, visit);
}

void Director::addSettler(const void* owner, std::function<void()> settler)
{
    m_settlers.emplace_back(owner, std::move(settler));
}

void Director::removeSettlers(const void* owner)
{
    std::erase_if(m_settlers, [&](const auto& settler) { return settler.first == owner; });
}

void Director::settle()
{
    // The copy lets a settler add or remove settlers; such changes count from the next call.
    for (const auto settlers = m_settlers; const auto& [owner, settler] : settlers)
        settler();
}

void Director::nodeEntered(Node* node)
{
    node->m_runningSlot = m_runningNodes.size();
    m_runningNodes.push_back(node);
}

void Director::nodeLeft(Node* node)
{
    // A whole list of rows may leave at once: its places are cleared now and closed up before the next step.
    if (node->m_runningSlot < m_runningNodes.size() && m_runningNodes[node->m_runningSlot] == node)
        m_runningNodes[node->m_runningSlot] = nullptr;
}

void Director::forgetLeftNodes()
{
    std::erase(m_runningNodes, nullptr);
    // Erasing moves later nodes down: with the middle of three places empty, the last node's slot
    // goes from 2 to 1. nodeLeft relies on these numbers to find a node without searching.
    for (std::size_t slot = 0; slot < m_runningNodes.size(); ++slot)
        m_runningNodes[slot]->m_runningSlot = slot;
}

}
