/*
 * Downloads a 200000-byte body from a local web server and compares the stored file with what was
 * served. The main thread plays frames while the request runs, until the delegate records how it
 * ended. Only then is the file read back.
 */
#include "Classes/VxLib/TestWebServer.h"
#include "VxLib/VxHttpFileDownload.h"

#include <stage/Files.h>

#include <gmock/gmock.h>

#include <filesystem>

namespace
{

TEST(DownloadThreads, TheWorkerWritesWhatTheMainThreadOpenedAndCloses)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tavo-download-threads-" + std::to_string(getpid()));
    stage::files::setStorageFolder(folder);
    std::string resource;
    // 4096 leaves 2 when divided by 23, so each full chunk shifts the pattern by two letters and
    // swapped chunks would not compare equal.
    for (int i = 0; i < 200000; ++i)
        resource += static_cast<char>('a' + i % 23);

    TestWebServer web;
    web.server.Get("/file", [&](const httplib::Request& request, httplib::Response& response) {
        // With the parsed ranges emptied, httplib serves the whole body whatever Range header came
        // in.
        const_cast<httplib::Request&>(request).ranges.clear();
        response.set_chunked_content_provider(
            "application/octet-stream", [&](std::size_t offset, httplib::DataSink& sink) {
                // Chunks 1 to 48 carry 196608 bytes, the 49th the last 3392, and the call after it
                // ends the body.
                if (offset >= resource.size())
                    sink.done();
                else
                    sink.write(resource.data() + offset, std::min<std::size_t>(4096, resource.size() - offset));
                return true;
            });
    });

    struct Ending : stage::Object, VxHttpFileDownloadDelegate
    {
        void didDownloadFinish(VxHttpFileDownload*, int, const char*) override { ended = "finished"; }
        void didDownloadFailedWithError(VxHttpFileDownload*, int code) override
        {
            ended = "failed " + std::to_string(code);
        }
        std::string ended;
    };
    const auto ending = stage::makeRef<Ending>();
    const auto download = VxHttpFileDownload::create();
    download->setDelegate(ending);
    download->start(web.url("/file").c_str(), "file");
    ASSERT_TRUE(playFramesUntil([&] { return !ending->ended.empty(); }));
    EXPECT_EQ(ending->ended, "finished");
    EXPECT_EQ(stage::files::read(folder / "file"), resource);
    std::filesystem::remove_all(folder);
}

}
