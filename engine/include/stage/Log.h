// printf-style texts that are checked against their arguments, the log, and reports of faulty assets.
#pragma once

#include <fmt/printf.h>

#include <functional>
#include <string>
#include <string_view>

namespace stage
{

std::string formatList(std::string_view pattern, fmt::printf_args args);

/// Fills a printf-style pattern; "%s" takes strings and views, "%d" any integer. A pattern that does not suit its
/// arguments is logged and returned as it stands, so texts from files are safe to use. Arguments are taken by value
/// because a field of a packed record cannot be referred to.
template <class... Args>
std::string format(std::string_view pattern, Args... args)
{
    return formatList(pattern, fmt::make_printf_args(args...));
}

using LineSink = std::function<void(std::string_view line)>;

/// Where log lines go; nowhere at first. The sink is called under a lock, from whichever thread logs.
void setLogSink(LineSink sink);
void logLine(std::string_view line);

template <class... Args>
void log(std::string_view pattern, Args... args)
{
    logLine(stage::format(pattern, args...));
}

/// Logs that a layout, widget, picture, sound or text is missing or broken. The game runs on; tests set a sink to fail.
void reportAssetFault(std::string_view what);
void setAssetFaultSink(LineSink sink);

}
