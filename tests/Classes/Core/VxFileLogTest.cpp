/*
 * Checks the file log on a real directory, with the wall clock fixed so that the file name and the
 * stamps can be compared as plain text.
 */
#include "Core/VxFileLog.h"

#include "Classes/Core/AssetFolder.h"

#include <stage/Clock.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

namespace
{

TEST(FileLog, NamesItsFileByTheStartAndStampsEachLine)
{
    // The expected name and stamps are written for UTC, the zone in which timegm reads the start,
    // so the process zone is fixed before a log is made.
    setenv("TZ", "UTC", 1);
    tzset();
    const AssetFolder storage;
    stage::SteppedClock clock;
    // tm counts months from 0 and years from 1900, so 6 and 113 mean July 2013.
    std::tm start{.tm_sec = 9, .tm_min = 3, .tm_hour = 14, .tm_mday = 5, .tm_mon = 6, .tm_year = 113};
    clock.setWallTime(std::chrono::system_clock::from_time_t(timegm(&start)));
    {
        const auto log = stage::makeRef<VxFileLog>();
        log->contentLog("first");
        log->contentLog(std::string(5000, 'x'));
        log->log("%d goes nowhere", 1);
    }
    const auto text = stage::files::read(storage.path() / "13_7_5_14_3_9.txt");
    ASSERT_TRUE(text);
    const std::string stamp = "2013:7:5:14:3:9 ";
    ASSERT_TRUE(text->starts_with(stamp + "first\n" + stamp + "xxx"));
    // The first line is the stamp, five letters and a newline, hence the 6. What remains is one
    // line cut to 2047 bytes, stamp and newline included, so log() added nothing after it.
    const std::string second = text->substr(stamp.size() + 6);
    EXPECT_EQ(second.size(), 2047u);
    EXPECT_EQ(second.back(), '\n');
}

TEST(FileLog, WithoutAFileItWritesNothing)
{
    const AssetFolder storage;
    stage::files::setStorageFolder(storage.path() / "not" / "there");
    // The folder is removed after it was set, so the log has no directory for its file.
    std::filesystem::remove_all(storage.path() / "not");
    const auto log = stage::makeRef<VxFileLog>();
    log->contentLog("lost");
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "not"));
    EXPECT_EQ(VxFileLog::getInstance(), VxFileLog::getInstance());
}

}
