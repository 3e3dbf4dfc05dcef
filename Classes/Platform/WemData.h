// Base of the records that web answers fill, and of the records that these hold in lists.
#pragma once

#include <stage/Object.h>

#include <vector>

class WemData : public stage::Object
{
public:
    /// Lets go of every element once and empties the list, before a refill and at the owner's end.
    template <class T>
    static void clearVector(std::vector<stage::Ref<T>>& list)
    {
        list.clear();
    }
};
