// Gives a process-wide service its one instance, made on first use. Main thread only.
#pragma once

#include <utility>

template <class T>
class Singleton
{
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* instance()
    {
        if (!s_pInstance)
            s_pInstance = new T;
        return s_pInstance;
    }

    /// Destroys the instance; the next instance() makes a fresh one.
    static void release() { delete std::exchange(s_pInstance, nullptr); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* s_pInstance = nullptr;
};
