// A lock that the thread holding it may take again, counting how deep it is held, and its scoped holder.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

class CXLock
{
public:
    void lock();
    /// Lets go of one level; the last one releases the mutex. Only the holding thread calls it.
    void unLock();
    bool isLock() const { return m_locked; }
    std::mutex& getMutex() { return m_mutex; }
    std::mutex* getMutexPtr() { return &m_mutex; }

private:
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner;
    int m_count = 0;
    std::atomic<bool> m_locked = false;
};

class CAutoLock
{
public:
    explicit CAutoLock(CXLock& lock) : m_lock(lock) { m_lock.lock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;
    ~CAutoLock() { m_lock.unLock(); }

private:
    CXLock& m_lock;
};
