/*
 * Builds a re-entrant lock from a plain mutex: the owner's id tells a nested call from a first
 * one, and a depth count decides when to unlock.
 */
#include "ComLayer/XNet/XLock.h"

void CXLock::lock()
{
    if (m_owner.load() == std::this_thread::get_id())
    {
        ++m_count;
        return;
    }
    m_mutex.lock();
    m_owner = std::this_thread::get_id();
    m_count = 1;
    m_locked = true;
}

void CXLock::unLock()
{
    if (m_owner.load() != std::this_thread::get_id())
        return;
    if (m_count > 0)
        --m_count;
    if (m_count == 0 && m_locked)
    {
        // Cleared before unlocking, as afterwards these fields belong to the next holder.
        m_locked = false;
        m_owner = std::thread::id();
        m_mutex.unlock();
    }
}
