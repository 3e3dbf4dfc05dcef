#include "Core/ManagerBase.h"
#include "Core/Singleton.h"

#include <gmock/gmock.h>

namespace
{

struct Service : Singleton<Service>
{
    static inline int made = 0;
    int number = ++made;
};

TEST(Singleton, IsMadeOnFirstUseAndAfreshAfterRelease)
{
    Service* first = Service::instance();
    EXPECT_EQ(Service::instance(), first);
    EXPECT_EQ(first->number, 1);
    Service::release();
    Service::release();
    EXPECT_EQ(Service::instance()->number, 2);
    Service::release();
}

struct IEvent
{
    virtual void actChanged() = 0;

protected:
    ~IEvent() = default;
};

struct Listener final : IEvent
{
    void actChanged() override { ++calls; }
    int calls = 0;
};

struct Manager : CManagerBase<IEvent>
{
    void raise() const { notify(&IEvent::actChanged); }
};

TEST(ManagerBase, KeepsEachListenerOnce)
{
    Manager manager;
    Listener a, b;
    manager.addEventListener(&a);
    manager.addEventListener(&a);
    manager.removeEventListener(&b);
    manager.raise();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(manager.getEvent(0), &a);
    EXPECT_EQ(manager.getEvent(1), nullptr);

    manager.removeEventListener(&a);
    manager.raise();
    EXPECT_EQ(a.calls, 1);
    manager.addEventListener(&b);
    manager.destroy();
    manager.raise();
    EXPECT_EQ(b.calls, 0);
}

}
