/*
 * Checks that settings come back, that a damaged file gives the fallbacks, and that a writer
 * killed at a random moment leaves the file readable. The storage folder is named after the
 * process id, and is emptied before and removed after each test. The forked writer shares that
 * folder, so the parent reads what the killed child left behind.
 */
#include "stage/UserDefaults.h"
#include "stage/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace
{

/// Kills of a writer at random moments; each takes a few milliseconds.
constexpr int Kills = 60;

struct UserDefaults : testing::Test
{
    UserDefaults() : storage(std::filesystem::temp_directory_path() / ("tavo-defaults-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(storage);
        stage::files::setStorageFolder(storage);
    }
    ~UserDefaults() override { std::filesystem::remove_all(storage); }

    std::filesystem::path storage;
};

TEST_F(UserDefaults, ValuesComeBackAndADamagedFileGivesTheFallbacks)
{
    stage::defaults::setString("language", "fr_FR");
    stage::defaults::setBool("music", false);
    EXPECT_EQ(stage::defaults::getString("language", "en_US"), "fr_FR");
    EXPECT_FALSE(stage::defaults::getBool("music", true));
    EXPECT_TRUE(stage::defaults::getBool("effects", true));

    // The stream is a temporary, so the cut-off JSON is on disk before the next line reads it.
    std::ofstream(storage / "settings.json") << "{\"language\": \"fr";
    EXPECT_EQ(stage::defaults::getString("language", "en_US"), "en_US");
}

TEST_F(UserDefaults, AWriterKilledAtAnyMomentLeavesEverySettingWhole)
{
    // Written once, here. Later writes of the nick must carry both values along, or the checks
    // below find them lost.
    stage::defaults::setString("language", "fr_FR");
    stage::defaults::setBool("music", false);
    std::mt19937 random(1);
    for (int kill = 0; kill < Kills; ++kill)
    {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
        {
            // Rewrites the file for ever, with values of every length, until it is killed.
            for (std::uint32_t round = 0;; ++round)
                stage::defaults::setString("nick", std::string(round % 2000, 'n'));
        }
        // The wait, from 0 to 3 ms, may end before the first write, within one or between two.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        // Waits until the writer is really gone, so that nothing changes the file during the
        // reads.
        ASSERT_EQ(waitpid(writer, &status, 0), writer);

        EXPECT_EQ(stage::defaults::getString("language", "lost"), "fr_FR") << "after kill " << kill;
        EXPECT_FALSE(stage::defaults::getBool("music", true)) << "after kill " << kill;
        const std::string nick = stage::defaults::getString("nick", "");
        // Any length will do, even none, since the kill may come at any round; another character
        // would mean damage.
        EXPECT_EQ(nick.find_first_not_of('n'), std::string::npos) << "after kill " << kill;
    }
}

}
