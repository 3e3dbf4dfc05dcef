#include "Platform/DataPool.h"

DataPool* DataPool::getInstance()
{
    // Never destroyed: views and bridges may read records until the very end.
    static auto* pool = new DataPool;
    return pool;
}
