#include "VxLib/VxMutex.h"

VxMutex::VxMutex(bool recursive)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, recursive ? PTHREAD_MUTEX_RECURSIVE : PTHREAD_MUTEX_NORMAL);
    pthread_mutex_init(&m_mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

VxMutex::~VxMutex()
{
    pthread_mutex_destroy(&m_mutex);
}

int VxMutex::lock()
{
    return pthread_mutex_lock(&m_mutex);
}

int VxMutex::unlock()
{
    return pthread_mutex_unlock(&m_mutex);
}

bool VxMutex::tryLock()
{
    return pthread_mutex_trylock(&m_mutex) == 0;
}
