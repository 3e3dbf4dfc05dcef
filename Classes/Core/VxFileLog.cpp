/*
 * Opens a log file when the shared instance is first asked for, then appends one line per
 * contentLog call. One mutex covers both steps, so the constructor runs with it held when it is
 * called from getInstance.
 */
#include "Core/VxFileLog.h"

#include <stage/Clock.h>
#include <stage/Files.h>
#include <stage/Log.h>

#include <ctime>

namespace
{

// With its terminating zero, a line takes at most this many bytes.
constexpr std::size_t LineSize = 2048;

std::tm localTime()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(stage::wallTime());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}

VxFileLog* VxFileLog::getInstance()
{
    const VxAutoLock lock(s_pMutex);
    // Never destroyed, as other threads may log while the process ends.
    static stage::Ref<VxFileLog>* instance = nullptr;
    if (!instance)
        instance = new stage::Ref<VxFileLog>(stage::makeRef<VxFileLog>());
    return instance->get();
}

VxFileLog::VxFileLog()
{
    const std::tm now = localTime();
    const std::string name = stage::format("%d_%d_%d_%d_%d_%d.txt", now.tm_year + 1900 - 2000, now.tm_mon + 1,
                                           now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    // When the file cannot be opened, the pointer stays null and contentLog drops its lines.
    m_file.reset(std::fopen((stage::files::storageFolder() / name).c_str(), "wb"));
}

VxFileLog::~VxFileLog() = default;

void VxFileLog::contentLog(std::string_view text)
{
    const VxAutoLock lock(s_pMutex);
    if (!m_file)
        return;
    const std::tm now = localTime();
    std::string line = stage::format("%d:%d:%d:%d:%d:%d ", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour,
                                     now.tm_min, now.tm_sec);
    // Two bytes are set aside for the line feed and the terminating zero, so at most 2046 come
    // before the line feed. The inner min keeps the unsigned subtraction from wrapping.
    line.append(text.substr(0, LineSize - 2 - std::min(line.size(), LineSize - 2)));
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), m_file.get());
}
