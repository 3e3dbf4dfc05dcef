// The threads of the thread-based socket client: a plain thread of a function, and a named thread with a semaphore
// that can start suspended and be resumed.
#pragma once

#include "ComLayer/XNet/XLock.h"

#include <functional>
#include <memory>
#include <semaphore>
#include <string>
#include <string_view>
#include <thread>

class thread_t
{
public:
    thread_t() = default;
    thread_t(const thread_t&) = delete;
    thread_t& operator=(const thread_t&) = delete;
    virtual ~thread_t() { stop(); }

    void start(std::function<void()> function);
    /// Waits for the thread to end; a thread that stops itself lets itself go instead.
    void stop();
    bool isCurrent() const { return m_thread.get_id() == std::this_thread::get_id(); }

private:
    std::thread m_thread;
};

class CXThread : public thread_t
{
public:
    /// The keeper, where given, stays alive for as long as the thread runs.
    CXThread(std::string_view name, std::shared_ptr<void> keeper = {}) : m_name(name), m_keeper(std::move(keeper)) {}
    ~CXThread() override;

    void thread_start(bool suspended);
    void thread_stop() { stop(); }
    /// Waits until the thread is resumed.
    void thread_suspend() { m_semaphore.acquire(); }
    void thread_resume() { m_semaphore.release(); }
    virtual void run() {}

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::weak_ptr<void> m_keeper;
    std::counting_semaphore<> m_semaphore{0};
    CXLock m_lock;
};
