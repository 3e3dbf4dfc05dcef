// The Java layer in a real virtual machine for the bridge tests, with the library loaded into it as a device loads
// it. Everything that the virtual machine prints while a test runs is kept and searched for JNI warnings.
#pragma once

#include "HostServices.h"
#include "Platform/PlatformUI.h"

#include <stage/Files.h>
#include <stage/Java.h>
#include <stage/Log.h>
#include <stage/Scheduler.h>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

/// Writes down what the bridges ask of the screens.
struct RecordingUI : IPlatformUI
{
    void HideLoading() override { events.push_back("hide loading"); }
    void onTips(const std::string& json) override { events.push_back("tips " + json); }
    void CloseShare() override { events.push_back("close"); }
    void pageStarted(int code, const std::string& url) override
    {
        events.push_back(stage::format("started %d %s", code, url));
    }
    void pageFinished(int code, const std::string& url) override
    {
        events.push_back(stage::format("finished %d %s", code, url));
    }
    void pokerScoreValueAdd(const std::string& sku, std::int32_t amount) override
    {
        events.push_back(stage::format("chips %s %d", sku, amount));
    }
    void CancelFaceBook(int code) override { events.push_back(stage::format("cancel facebook %d", code)); }
    void PurchaseFinished(const std::string& sku, int code) override
    {
        events.push_back(stage::format("purchase %s %d", sku, code));
    }
    void IabSetupFinished(int code) override { events.push_back(stage::format("setup %d", code)); }
    void TavoCoinValueAdd(const std::string& sku, double amount) override
    {
        events.push_back(stage::format("tavo %s %.2f", sku, amount));
    }

    std::vector<std::string> events;
};

/// Starts the process's one virtual machine unless it runs already, with the JNI checker for tests of the bridges. A
/// device has it before the library, and the bridges that hold Java objects fetch them when they are first used, so
/// every test that brings the game up starts it first, whether the test speaks to the Java layer or not. The screens'
/// tests start it without the checker: the desktop's own font code, which paints the web pages, trips it with a
/// warning and a stack for every font it opens, which slows a page down by seconds. In one process the first start
/// settles which.
inline bool startJavaMachine(bool checked = true)
{
    // The game's own options, and what the tests need besides: the test servers ignore broken pipes, and the virtual
    // machine is to leave that as it finds it.
    if (!stage::java::virtualMachine())
        std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> options = javaOptions(TAVO_JAR);
    options.push_back("-XX:+AllowUserSignalHandlers");
    if (checked)
        options.push_back("-Xcheck:jni");
    return stage::java::start(options);
}

/// The virtual machine with the Java layer and the library, for any fixture; the bridges' callbacks are recorded.
struct JavaMachine
{
    static constexpr const char* DesktopClass = "com/vx/vizeduv/Desktop";

    JavaMachine()
    {
        std::filesystem::remove_all(storage);
        stage::files::setStorageFolder(storage);
        std::fflush(nullptr);
        // The virtual machine writes its warnings to both standard streams.
        kept[0] = dup(STDOUT_FILENO);
        kept[1] = dup(STDERR_FILENO);
        const int output = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        ::close(output);

        EXPECT_TRUE(startJavaMachine());
        EXPECT_TRUE(stage::java::callStatic("com/vx/vizeduv/TavoPoker", "startDesktop",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", TAVO_LIBRARY,
                                            storage.string(), R"({"CLIENT_ID":"client-7"})"));
        IPlatformUI::set(&ui);
        setOutcomes("SUCCEED", "SUCCEED");
    }

    ~JavaMachine()
    {
        IPlatformUI::set(nullptr);
        std::fflush(nullptr);
        dup2(kept[0], STDOUT_FILENO);
        dup2(kept[1], STDERR_FILENO);
        ::close(kept[0]);
        ::close(kept[1]);
        std::ifstream file(printed);
        const std::string output((std::istreambuf_iterator<char>(file)), {});
        std::fputs(output.c_str(), stdout);
        EXPECT_EQ(ourJniWarnings(output), 0) << output;
        EXPECT_THAT(output, testing::Not(testing::HasSubstr("FATAL ERROR")));
        std::filesystem::remove(printed);
        std::filesystem::remove_all(storage);
    }

    /// The JNI checker's warnings about calls that this game made: the frame that made the call is in the library,
    /// the engine, the tests or the Java layer. The desktop JDK's own font code draws warnings of its own.
    static int ourJniWarnings(const std::string& output)
    {
        int ours = 0;
        for (std::size_t at = output.find("WARNING in native method"); at != std::string::npos;
             at = output.find("WARNING in native method", at + 1))
        {
            std::istringstream lines(output.substr(at));
            std::string line;
            std::getline(lines, line);
            while (std::getline(lines, line))
            {
                if (line.find("Native frames") != std::string::npos || line.starts_with("V ") || line.empty())
                    continue;
                for (const char* mark :
                     {"libtavopoker", "libstage_java", "tavo-game-tests", "at com.vx.", "at com.plugin."})
                    if (line.find(mark) != std::string::npos)
                    {
                        ++ours;
                        break;
                    }
                break;
            }
        }
        return ours;
    }

    static void setOutcomes(const char* signIn, const char* purchase)
    {
        stage::java::callStatic(DesktopClass, "setSignIn", "(Ljava/lang/String;)V", signIn);
        stage::java::callStatic(DesktopClass, "setPurchase", "(Ljava/lang/String;)V", purchase);
    }

    /// Lets the Java layer's callbacks run, then plays the frame that brings them to the main thread.
    static void deliverCallbacks()
    {
        EXPECT_TRUE(stage::java::callStatic(DesktopClass, "drainCallbacks", "()V"));
        stage::Scheduler::main().update(1.0f / 30);
    }

    std::filesystem::path storage = std::filesystem::temp_directory_path() / ("tavo-java-" + std::to_string(getpid()));
    std::filesystem::path printed = storage.string() + ".printed";
    int kept[2] = {};
    RecordingUI ui;
};

struct JavaLayer : testing::Test, JavaMachine
{
};
