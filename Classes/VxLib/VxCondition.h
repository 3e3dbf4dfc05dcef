// A condition variable tied for life to one mutex, on which a thread waits for a state that another one brings about.
#pragma once

#include "VxLib/VxMutex.h"

class VxCondition : public stage::Object
{
public:
    explicit VxCondition(VxMutex* mutex);
    ~VxCondition() override;

    /// Called with the mutex held once; it is let go while waiting. A return proves nothing: test again.
    int wait();
    /// As wait, for at most this many seconds; below 1 waits without end. Gives ETIMEDOUT when time ran out.
    int timeWait(int seconds);
    /// Wakes one waiting thread; the caller may hold the mutex already.
    int signal();

private:
    stage::Ref<VxMutex> m_pMutex;
    pthread_cond_t m_condition;
};
