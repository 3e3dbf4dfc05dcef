/*
 * Lets several threads write to the one file logger at once, then reads the file back to check
 * that no line was lost, split or mixed with another.
 */
#include "Core/VxFileLog.h"

#include <stage/Files.h>

#include <gmock/gmock.h>

#include <unistd.h>

#include <sstream>
#include <thread>

namespace
{

TEST(FileLogThreads, LinesFromManyThreadsStayWhole)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tavo-file-log-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    stage::files::setStorageFolder(folder);
    constexpr int Threads = 4;
    constexpr int Lines = 200;
    {
        // The threads join at the end of this block, so all writing is over before the file is
        // read.
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < Threads; ++writer)
            writers.emplace_back([writer] {
                for (int line = 0; line < Lines; ++line)
                    VxFileLog::getInstance()->contentLog(std::string(100, static_cast<char>('a' + writer)));
            });
    }
    // The one logger lives on and does not flush by itself.
    std::filesystem::path file;
    // The folder was emptied at the start, so what lies in it now is the log.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        file = entry.path();
    // Flushes all open output streams, as the test has no handle on the logger's own. Reading
    // before this could miss buffered lines.
    std::fflush(nullptr);
    std::istringstream text(stage::files::read(file).value_or(""));
    int whole = 0;
    for (std::string line; std::getline(text, line);)
    {
        // Drops what stands before the first space, leaving the message itself.
        const std::string body = line.substr(line.find(' ') + 1);
        ASSERT_EQ(body.size(), 100u);
        // Each writer repeats a single letter, so a line mixed from two writers would count fewer
        // than 100 of its first.
        EXPECT_EQ(std::ranges::count(body, body[0]), 100);
        ++whole;
    }
    EXPECT_EQ(whole, Threads * Lines);
    std::filesystem::remove_all(folder);
}

}
