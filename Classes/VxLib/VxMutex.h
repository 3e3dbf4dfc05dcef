// The few locks of the game: a mutex that the log, the HTTP client and the Java bridges share out, and a scoped hold
// of one. The game logic itself runs on the main thread and takes none.
#pragma once

#include <stage/Object.h>

#include <pthread.h>

class VxMutex : public stage::Object
{
public:
    /// Recursive unless told otherwise: the thread that holds it may take it again, as often as it lets it go.
    explicit VxMutex(bool recursive = true);
    ~VxMutex() override;

    int lock();
    int unlock();
    bool tryLock();

    pthread_mutex_t* native() { return &m_mutex; }

private:
    pthread_mutex_t m_mutex;
};

/// Holds a mutex from its making to its end.
class VxAutoLock
{
public:
    explicit VxAutoLock(VxMutex* mutex) : m_pMutex(mutex) { m_pMutex->lock(); }
    VxAutoLock(const VxAutoLock&) = delete;
    VxAutoLock& operator=(const VxAutoLock&) = delete;
    ~VxAutoLock() { m_pMutex->unlock(); }

private:
    VxMutex* m_pMutex;
};
