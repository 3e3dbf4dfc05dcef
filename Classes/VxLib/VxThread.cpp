#include "VxLib/VxThread.h"

#include <unistd.h>

VxThread::VxThread() : m_pMutex(new VxMutex) {}

VxThread::~VxThread()
{
    VxAutoLock hold(m_pMutex);
    join();
    setDelegate(nullptr);
}

int VxThread::start(VxThreadDelegate* delegate)
{
    VxAutoLock hold(m_pMutex);
    join();
    setDelegate(delegate);
    m_bStarted = true;
    const int result = pthread_create(&m_handle, nullptr, &VxThread::body, this);
    if (result != 0)
        m_bStarted = false;
    return result;
}

void VxThread::sleep(int microseconds)
{
    usleep(static_cast<useconds_t>(microseconds));
}

void* VxThread::body(void* argument)
{
    // No lock here: start and the destructor join this thread before they touch the delegate again.
    auto* thread = static_cast<VxThread*>(argument);
    if (thread->m_pDelegate)
        thread->m_pDelegate->run(thread);
    thread->setDelegate(nullptr);
    return nullptr;
}

void VxThread::join()
{
    if (m_bStarted)
        pthread_join(m_handle, nullptr);
    m_bStarted = false;
}

void VxThread::setDelegate(VxThreadDelegate* delegate)
{
    m_pDelegate = delegate;
    m_delegateHold = dynamic_cast<const stage::Object*>(delegate);
}
