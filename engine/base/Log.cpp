/*
 * Passes log lines and asset faults to two replaceable sinks, each behind its own mutex. An asset
 * fault goes to both, first as a log line; with no sink set, a line is dropped.
 */
#include "stage/Log.h"

#include <mutex>

namespace stage
{
namespace
{

class Channel
{
public:
    void set(LineSink sink)
    {
        const std::scoped_lock lock(m_mutex);
        m_sink = std::move(sink);
    }

    void write(std::string_view line)
    {
        const std::scoped_lock lock(m_mutex);
        // The sink runs under the lock, so lines never interleave, but it must not write to its
        // own channel or replace its sink.
        if (m_sink)
            m_sink(line);
    }

private:
    std::mutex m_mutex;
    LineSink m_sink;
};

// Never destroyed: other threads may log while the process ends.
Channel& logChannel = *new Channel;
Channel& faultChannel = *new Channel;

}

std::string formatList(std::string_view pattern, fmt::printf_args args)
{
    try
    {
        return fmt::vsprintf(fmt::string_view(pattern), args);
    }
    catch (const fmt::format_error& error)
    {
        logLine(fmt::format("cannot fill \"{}\": {}", pattern, error.what()));
        return std::string(pattern);
    }
}

void setLogSink(LineSink sink)
{
    logChannel.set(std::move(sink));
}

void logLine(std::string_view line)
{
    logChannel.write(line);
}

void reportAssetFault(std::string_view what)
{
    log("asset fault: %s", what);
    faultChannel.write(what);
}

void setAssetFaultSink(LineSink sink)
{
    faultChannel.set(std::move(sink));
}

}
