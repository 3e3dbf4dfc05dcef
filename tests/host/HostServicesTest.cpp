/*
 * Builds HostServices from a set of options and looks at what it leaves in them: an empty web
 * address is replaced by that of freshly started practice servers, while a named one stays as it
 * was. The language option is checked separately, by parsing small command lines into the same
 * options. The fixture holds these options and removes the storage folder after a case.
 */
#include "HostServices.h"

#include "stage/Files.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

namespace
{

struct Services : testing::Test
{
    // The process id keeps the folders of test processes running at the same time apart.
    Services() { options.storage = std::filesystem::temp_directory_path() / ("tavo-host-" + std::to_string(getpid())); }
    ~Services() override { std::filesystem::remove_all(options.storage); }
    HostOptions options;
};

TEST_F(Services, StartThePracticeServersAndGiveTheGameTheirAddress)
{
    for (const auto time : {HostServices::ServerTime::Stepped, HostServices::ServerTime::Real})
    {
        // The round before left its servers' address here, which would otherwise count as named
        // web services, and no servers would start.
        options.launch.webAddress.clear();
        HostServices services(options, time);
        const std::string& address = options.launch.webAddress;
        ASSERT_EQ(address.substr(0, 17), "http://127.0.0.1:");
        // The last character is cut off to leave scheme, host and port, the form that
        // httplib::Client takes.
        httplib::Client web(address.substr(0, address.size() - 1));
        // The result is true for any HTTP response, an error status included, so the path need not
        // exist.
        EXPECT_TRUE(web.Get("/nothing")) << "the web services answer at once";
        EXPECT_EQ(stage::files::storageFolder(), options.storage);
        EXPECT_TRUE(std::filesystem::is_directory(options.storage));
    }
}

TEST_F(Services, TakeOnlyTheLanguagesThatTheGameHasAndNameThemWhenRefusing)
{
    const auto parse = [this](const char* language) {
        // A fresh parser for each call lets the options be added again without clashing with those
        // of the call before.
        CLI::App command;
        addHostOptions(command, options);
        const char* arguments[] = {"tavopoker", "--lang", language};
        command.parse(3, arguments);
    };
    for (const char* language : {"en_US", "ar_AE", "th_TH"})
    {
        EXPECT_NO_THROW(parse(language)) << language;
        EXPECT_EQ(options.launch.language, language);
    }
    for (const char* language : {"xx_XX", "en", "ru_RU ", ""})
        try
        {
            parse(language);
            // Reached when the parser did not throw. The failure is recorded and the loop goes on
            // to the remaining values.
            ADD_FAILURE() << "took '" << language << "'";
        }
        catch (const CLI::ValidationError& error)
        {
            EXPECT_NE(std::string(error.what()).find("en_US,fr_FR,it_IT,de_DE"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("th_TH"), std::string::npos) << error.what();
        }
}

TEST_F(Services, StartNoServersWhenWebServicesAreNamed)
{
    // The .invalid domain is reserved and does not resolve, so no real host can be reached by this
    // name.
    options.launch.webAddress = "http://example.invalid/";
    HostServices services(options, HostServices::ServerTime::Real);
    EXPECT_EQ(options.launch.webAddress, "http://example.invalid/");
}

}
