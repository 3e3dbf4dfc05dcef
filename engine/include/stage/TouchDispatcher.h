// Hands touches to the listeners that want them. Listeners are asked by priority, the lowest number first, and among
// equals the one added last first. Whoever takes a touch when it begins keeps it until it ends, even if something
// comes to lie above it meanwhile; a swallowing listener keeps the touch from those asked after it.
#pragma once

#include "stage/Geometry.h"

#include <map>
#include <memory>
#include <vector>

namespace stage
{

struct Touch
{
    int id = 0;
    /// On the screen, in design units.
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

class TouchListener
{
public:
    virtual ~TouchListener();
    /// True takes the touch: the rest of it comes here.
    virtual bool touchBegan(const Touch& touch) = 0;
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    /// The touch went elsewhere, as when the window lost the pointer.
    virtual void touchCancelled(const Touch&) {}
};

class TouchDispatcher
{
public:
    static constexpr int DefaultPriority = 0;

    static TouchDispatcher& instance();

    /// A listener that is there already keeps its place. Listeners may come and go while a touch is dispatched.
    void add(TouchListener* listener, int priority = DefaultPriority, bool swallows = true);
    /// The listener hears nothing more, not even the end of a touch that it took.
    void remove(TouchListener* listener);
    bool contains(const TouchListener* listener) const;

    void began(int id, Vec2 at);
    void moved(int id, Vec2 at);
    void ended(int id, Vec2 at);
    void cancelled(int id);

private:
    struct Entry
    {
        TouchListener* listener;
        int priority;
        bool swallows;
        std::uint64_t order;
    };
    struct Active
    {
        Touch touch;
        std::vector<TouchListener*> owners;
    };

    template <class Deliver>
    void toOwners(int id, Deliver deliver, bool ends);

    std::vector<Entry> m_entries;
    std::map<int, Active> m_touches;
    std::uint64_t m_added = 0;
};

}
