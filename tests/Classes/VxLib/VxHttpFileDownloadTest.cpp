/*
 * Downloads files from a local server and checks the storage folder, the Range headers sent and
 * the ending told to the delegate. A download collects its bytes in a ".tmp" file with the
 * announced total in a ".size" companion, and the finished file takes the plain name. The tests
 * prepare those files or make the server misbehave, then call fetch(), which plays frames until an
 * ending is told. The queue tests reuse the same server and folder for several items in a row.
 */
#include "Classes/VxLib/TestWebServer.h"
#include "VxLib/VxHttpFileQueue.h"

#include <stage/Files.h>

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using testing::ElementsAre;

/// Hears how one download ended.
struct Ending : stage::Object, VxHttpFileDownloadDelegate
{
    void didDownloadFinish(VxHttpFileDownload*, int length, const char* path) override
    {
        // Keeps only the file name of the path, so that expected texts don't depend on the
        // temporary folder.
        outcome = "finished " + std::to_string(length) + " " + fs::path(path).filename().string();
    }
    void didDownloadFailedWithError(VxHttpFileDownload*, int code) override
    {
        outcome = "failed " + std::to_string(code);
    }
    std::string outcome;
};

// Fixture with a fresh storage folder and a server whose answers are shaped by answerWhole,
// partFrom and breakAfter. A test sets these before it calls fetch(), as the handler reads them
// while answering.
struct Download : testing::Test
{
    Download()
    {
        fs::remove_all(folder);
        stage::files::setStorageFolder(folder);
        // The letters repeat every 26 bytes, and 400 is no multiple of 26. Byte 0 is 'a' but byte
        // 400 is 's', so a part stored at the wrong place changes the contents.
        for (int i = 0; i < 1000; ++i)
            resource += static_cast<char>('a' + i * 7 % 26);
        // Serves the resource whole, or from the asked first byte as a part, and can break off after `breakAfter`.
        web.server.Get("/file", [this](const httplib::Request& request, httplib::Response& response) {
            ranges.push_back(request.get_header_value("Range"));
            // The answer is this test's to shape, not the server library's.
            const_cast<httplib::Request&>(request).ranges.clear();
            // Stays 0 when the header is absent or doesn't match the pattern, which leads to the
            // whole resource.
            std::size_t from = 0;
            std::sscanf(request.get_header_value("Range").c_str(), "bytes=%zu-", &from);
            // "bytes=400-" is answered with status 206 and "bytes 400-999/1000", while "bytes=0-"
            // gets the whole resource without a Content-Range. With partFrom set, the part starts
            // there whatever was asked.
            if (answerWhole || from >= resource.size())
                from = 0;
            else if (from > 0 || partFrom)
            {
                from = partFrom.value_or(from);
                response.status = 206;
                response.set_header("Content-Range", "bytes " + std::to_string(from) + "-999/1000");
            }
            // The full remaining length is announced even if the answer will break off, so the
            // client can tell that bytes are missing.
            response.set_content_provider(resource.size() - from, "image/png",
                                          [this, from](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              const std::size_t end = std::min(resource.size() - from, breakAfter);
                                              // With breakAfter at 400 the first call sends 400
                                              // bytes; the next one comes with offset 400 and
                                              // returns false, which drops the connection.
                                              if (offset >= end)
                                                  return false;
                                              return sink.write(resource.data() + from + offset, end - offset);
                                          });
        });
        web.server.Get("/missing", [](const httplib::Request& request, httplib::Response& response) {
            const_cast<httplib::Request&>(request).ranges.clear();
            response.status = 404;
            response.set_content("gone", "text/plain");
        });
    }
    ~Download() override { fs::remove_all(folder); }

    std::string fetch(const std::string& path, const char* name = "picture", bool force = false)
    {
        const auto ending = stage::makeRef<Ending>();
        const auto download = VxHttpFileDownload::create();
        download->setDelegate(ending);
        download->setForceDownload(force);
        download->start(web.url(path).c_str(), name);
        // Both endings fill the outcome. If neither comes before the time limit, the expectation
        // fails and an empty text is returned.
        EXPECT_TRUE(playFramesUntil([&] { return !ending->outcome.empty(); }));
        return ending->outcome;
    }

    void write(const std::string& name, std::string_view bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // The companion holds the total as four raw bytes in the machine's own byte order, not as
    // text.
    void writeSize(std::int32_t total) { write("picture.size", {reinterpret_cast<const char*>(&total), 4}); }
    std::string contents(const std::string& name) { return stage::files::read(folder / name).value_or("<none>"); }

    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("tavo-download-" + std::to_string(getpid()));
    TestWebServer web;
    std::string resource;
    std::vector<std::string> ranges;
    bool answerWhole = false;
    std::optional<std::size_t> partFrom;
    std::size_t breakAfter = SIZE_MAX;
};

TEST_F(Download, AnInterruptedDownloadResumesToAnIdenticalFile)
{
    breakAfter = 400;
    EXPECT_THAT(fetch("/file"), testing::StartsWith("failed "));
    EXPECT_EQ(contents("picture.tmp"), resource.substr(0, 400));
    EXPECT_FALSE(fs::exists(folder / "picture"));

    breakAfter = SIZE_MAX;
    // Only 600 bytes travel this time, yet the told length is that of the whole file. Asking from
    // 400 also shows that the first try left its size companion behind, since without one a
    // download starts at 0.
    EXPECT_EQ(fetch("/file"), "finished 1000 picture");
    EXPECT_THAT(ranges, ElementsAre("bytes=0-", "bytes=400-"));
    EXPECT_EQ(contents("picture"), resource);
    EXPECT_FALSE(fs::exists(folder / "picture.tmp"));
    EXPECT_FALSE(fs::exists(folder / "picture.size"));
}

TEST_F(Download, TheCompanionDecidesWhereToStart)
{
    struct Case
    {
        const char* what;
        std::string partial;
        std::int32_t announced;
        bool force;
        std::vector<std::string> asked;
    };
    for (const Case& c : {
             // The 'x' bytes don't occur at these places in the resource, so partial data kept by
             // mistake would spoil the contents. A partial file as long as the announced total
             // needs no request and is just moved into place.
             Case{"forced", std::string(400, 'x'), 1000, true, {"bytes=0-"}},
             Case{"partial longer than the total", std::string(1200, 'x'), 1000, false, {"bytes=0-"}},
             Case{"no companion", std::string(400, 'x'), 0, false, {"bytes=0-"}},
             Case{"partial already whole", resource, 1000, false, {}},
         })
    {
        ranges.clear();
        write("picture", "old");
        write("picture.tmp", c.partial);
        // The case without a companion relies on the download before it having removed its own.
        if (c.announced)
            writeSize(c.announced);
        EXPECT_EQ(fetch("/file", "picture", c.force), "finished 1000 picture") << c.what;
        EXPECT_EQ(ranges, c.asked) << c.what;
        EXPECT_EQ(contents("picture"), resource) << c.what;
    }
}

TEST_F(Download, AWholeAnswerToARangeRewritesThePartialFile)
{
    write("picture.tmp", std::string(400, 'x'));
    writeSize(1000);
    // The server ignores the range, so the 400 bytes on disk have to be replaced; appending would
    // give 1400 bytes.
    answerWhole = true;
    EXPECT_EQ(fetch("/file"), "finished 1000 picture");
    EXPECT_EQ(ranges, std::vector<std::string>{"bytes=400-"});
    EXPECT_EQ(contents("picture"), resource);
}

TEST_F(Download, AFailedAnswerKeepsTheEarlierFiles)
{
    write("picture.tmp", std::string(400, 'x'));
    writeSize(1000);
    // The body "gone" must not end up in the partial file, which a later try can still carry on.
    EXPECT_EQ(fetch("/missing"), "failed 404");
    EXPECT_EQ(contents("picture.tmp"), std::string(400, 'x'));
    EXPECT_EQ(contents("picture.size").size(), 4u);
    EXPECT_FALSE(fs::exists(folder / "picture"));
}

TEST_F(Download, APartThatDoesNotCarryOnThePartialFileIsNotStored)
{
    write("picture.tmp", resource.substr(0, 400));
    writeSize(1000);
    // The stored 400 bytes are correct, but the answer starts at byte 100. Appending its 900 bytes
    // would give a broken file of 1300, and only the Content-Range reveals it.
    partFrom = 100;
    EXPECT_EQ(fetch("/file"), "failed 2");
    EXPECT_FALSE(fs::exists(folder / "picture"));
}

TEST_F(Download, AFileThatCannotBeCreatedOrMovedIntoPlaceIsAFailure)
{
    // A folder with something in it can be neither opened as a file nor replaced by one. Under the
    // ".tmp" name it stops the writing, under the final name the move at the end.
    fs::create_directories(folder / "picture.tmp" / "taken");
    EXPECT_EQ(fetch("/file"), "failed 2");
    fs::remove_all(folder / "picture.tmp");
    fs::create_directories(folder / "picture" / "taken");
    EXPECT_EQ(fetch("/file"), "failed 2");
}

TEST_F(Download, ANameOutsideTheStorageFolderIsRefused)
{
    EXPECT_EQ(fetch("/file", "../escaped"), "failed 2");
    // No request reached the server, so the name is refused before the download begins.
    EXPECT_TRUE(ranges.empty());
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escaped"));
}

struct Queue : Download
{
    struct Told : stage::Object, VxHttpFileQueueDelegate
    {
        void oneHttpFileSuccessed(VxHttpFileItem* item) override
        {
            // Neither the address nor the name has a suffix, so the expected "png" has to come
            // from the answer's image/png type.
            told.push_back(item->getTag() + " " + item->getFileSuffix());
        }
        void oneHttpFileFailed(VxHttpFileItem* item, int code) override
        {
            told.push_back(item->getTag() + " failed " + std::to_string(code));
        }
        std::vector<std::string> told;
    };

    VxHttpFileItem* item(const char* path, const char* name)
    {
        return VxHttpFileItem::create(web.url(path).c_str(), name, told, name);
    }

    stage::Ref<Told> told = stage::makeRef<Told>();
};

TEST_F(Queue, ItemsDownloadOneAfterAnotherAndARemovedOneIsNotTold)
{
    VxHttpFileQueue* queue = VxHttpFileQueue::getInstance();
    // Held by a reference of its own, because the pointer is used again for the removal.
    const stage::Ref<VxHttpFileItem> dropped = item("/file", "a");
    queue->addHttpFileItem(dropped);
    queue->addHttpFileItem(item("/missing", "b"));
    queue->addHttpFileItem(item("/file", "c"));
    queue->removeHttpFileItem(dropped);
    // The first download is under way on the web client's thread already; what it brings is told in a frame.
    EXPECT_TRUE(told->told.empty());

    ASSERT_TRUE(playFramesUntil([&] { return told->told.size() == 2; }));
    // A third message, from the removed item, would arrive in these frames. Its file is still
    // written in full: removal silences the delegate but doesn't stop a download under way.
    playFrames(3);
    EXPECT_THAT(told->told, ElementsAre("b failed 404", "c png"));
    EXPECT_EQ(contents("a"), resource);
    EXPECT_EQ(contents("c"), resource);
}

}
