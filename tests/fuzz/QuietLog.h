// The code under test logs what it drops; at thousands of inputs a second that is only noise.
#pragma once

#include <stage/Log.h>

namespace fuzz
{

inline void quietLog()
{
    static const bool quiet = [] {
        stage::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
}

}
