// The fuzz targets' check: it stops the run with the reason, and libFuzzer keeps the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz
{

inline void check(bool holds, const char* what)
{
    if (!holds)
    {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}
