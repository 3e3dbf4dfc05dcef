// unique_ptr for the C libraries' objects, each freed by its own function.
#pragma once

#include <memory>

namespace stage
{

template <auto Free>
struct Freer
{
    template <class T>
    void operator()(T* object) const
    {
        Free(object);
    }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, Freer<Free>>;

}
