/*
 * Wraps a pthread condition variable: waiting gives up the mutex, and signalling takes it.
 */
#include "VxLib/VxCondition.h"

#include <sys/time.h>

VxCondition::VxCondition(VxMutex* mutex) : m_pMutex(mutex)
{
    pthread_cond_init(&m_condition, nullptr);
}

VxCondition::~VxCondition()
{
    pthread_cond_destroy(&m_condition);
}

int VxCondition::wait()
{
    return pthread_cond_wait(&m_condition, m_pMutex->native());
}

int VxCondition::timeWait(int seconds)
{
    if (seconds < 1)
        return wait();
    timeval now{};
    gettimeofday(&now, nullptr);
    // The deadline is an absolute wall-clock time. tv_usec stays below 1000000, so the nanoseconds
    // stay below a full second.
    const timespec deadline{.tv_sec = now.tv_sec + seconds, .tv_nsec = now.tv_usec * 1000};
    return pthread_cond_timedwait(&m_condition, m_pMutex->native(), &deadline);
}

int VxCondition::signal()
{
    VxAutoLock hold(m_pMutex);
    return pthread_cond_signal(&m_condition);
}
