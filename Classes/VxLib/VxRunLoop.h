// The one road from the Java layer's threads to the main thread: work packed into an observer is queued from any
// thread and run on the main thread at the next frame, in the order it was queued.
#pragma once

#include "VxLib/VxMutex.h"

#include <functional>
#include <memory>
#include <vector>

class VxRunLoopObserver
{
public:
    VxRunLoopObserver() = default;
    VxRunLoopObserver(const VxRunLoopObserver&) = default;
    VxRunLoopObserver& operator=(const VxRunLoopObserver&) = default;
    virtual void operate() {}
    virtual ~VxRunLoopObserver() = default;
};

class VxRunLoop
{
public:
    /// Made on the main thread, before any bridge can queue work; never destroyed.
    static VxRunLoop* getInstance();

    /// Any thread. An observer that is a counted object is held until it has run; any other one belongs to the run
    /// loop from now on and is deleted after it has run.
    void addObserver(VxRunLoopObserver* observer);
    /// Any thread: runs the work on the main thread at the next frame, packed in an observer of its own.
    void post(std::function<void()> work);

    /// Every frame, on the main thread.
    void dispatchObserver(float dt);

private:
    struct Queued
    {
        VxRunLoopObserver* observer;
        stage::Ref<const stage::Object> counted;
        std::unique_ptr<VxRunLoopObserver> owned;
    };

    VxRunLoop();

    stage::Ref<VxMutex> m_pMutex;
    std::vector<Queued> m_observers;
};
