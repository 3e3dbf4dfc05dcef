#include "ComLayer/XNet/XThread.h"

void thread_t::start(std::function<void()> function)
{
    stop();
    m_thread = std::thread(std::move(function));
}

void thread_t::stop()
{
    if (!m_thread.joinable())
        return;
    if (isCurrent())
        m_thread.detach();
    else
        m_thread.join();
}

CXThread::~CXThread()
{
    thread_resume();
    stop();
}

void CXThread::thread_start(bool suspended)
{
    // A suspended thread is started and waits inside itself, so that whoever starts it goes on and can resume it.
    start([this, suspended, keeper = m_keeper.lock()] {
        if (suspended)
            thread_suspend();
        run();
    });
}
