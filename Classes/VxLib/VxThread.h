// A thread that runs the body of a delegate, joined before it is started again or destroyed.
#pragma once

#include "VxLib/VxMutex.h"

class VxThread;

class VxThreadDelegate
{
public:
    virtual void run(VxThread*) {}
    virtual ~VxThreadDelegate() = default;
};

class VxThread : public stage::Object
{
public:
    VxThread();
    ~VxThread() override;

    /// Waits for an earlier body to end, then runs this one on a new thread. Gives the thread creation's result.
    int start(VxThreadDelegate* delegate);
    static void sleep(int microseconds);

private:
    static void* body(void* thread);
    void join();
    void setDelegate(VxThreadDelegate* delegate);

    pthread_t m_handle{};
    bool m_bStarted = false;
    VxThreadDelegate* m_pDelegate = nullptr;
    // Keeps a counted delegate alive while it runs.
    stage::Ref<const stage::Object> m_delegateHold;
    stage::Ref<VxMutex> m_pMutex;
};
