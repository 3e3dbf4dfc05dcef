#include "VxLib/VxRunLoop.h"

#include <stage/Scheduler.h>

VxRunLoop* VxRunLoop::getInstance()
{
    static auto* runLoop = new VxRunLoop;
    return runLoop;
}

VxRunLoop::VxRunLoop() : m_pMutex(new VxMutex)
{
    stage::Scheduler::main().schedule("VxRunLoop", {}, [this](float dt) { dispatchObserver(dt); });
}

void VxRunLoop::addObserver(VxRunLoopObserver* observer)
{
    if (!observer)
        return;
    const auto* counted = dynamic_cast<const stage::Object*>(observer);
    VxAutoLock hold(m_pMutex);
    m_observers.push_back({observer, counted, counted ? nullptr : std::unique_ptr<VxRunLoopObserver>(observer)});
}

void VxRunLoop::post(std::function<void()> work)
{
    struct Task final : VxRunLoopObserver
    {
        explicit Task(std::function<void()> given) : work(std::move(given)) {}
        void operate() override { work(); }
        std::function<void()> work;
    };
    addObserver(new Task(std::move(work)));
}

void VxRunLoop::dispatchObserver(float)
{
    VxAutoLock hold(m_pMutex);
    // By index: work that an observer queues from this thread lands behind it and runs in this same walk.
    for (std::size_t i = 0; i < m_observers.size(); ++i)
    {
        m_observers[i].observer->operate();
        m_observers[i].counted = nullptr;
        m_observers[i].owned.reset();
    }
    m_observers.clear();
}
