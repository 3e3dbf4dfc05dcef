/*
 * Checks how HttpFileManager fetches, stores and reports pictures, with a local test server
 * answering the downloads. The server notes each request in asked and the views note their notices
 * in told, so comparing the two shows what was fetched and who heard of it. Downloads end some
 * frames after the call, which is why the tests wait in settle(). The picture service, the player
 * source and MyServerList outlast a test, so the fixture's destructor puts them back.
 */
#include "Platform/HttpFileManager.h"
#include "Classes/VxLib/TestWebServer.h"
#include "Platform/DataPool.h"
#include "Platform/MyServerList.h"

#include <config/Settings.h>
#include <stage/Files.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;
using testing::ElementsAre;

/// A view that writes down what it was told.
struct View : stage::Object, HttpHeadInfoDelegate
{
    // The words picture, mine and player keep the three callbacks apart in one list, so a notice
    // sent through the wrong one fails the comparison.
    void didGetHttpImageInfo(HttpImageInfo* info) override { told.push_back("picture " + info->getSavePath()); }
    void didGetMyHeaderPath(HttpHeadInfo* info) override { told.push_back("mine " + info->getHeaderPath()); }
    void didGetPlayerHeaderPath(HttpHeadInfo* info) override { told.push_back("player " + info->getHeaderPath()); }
    std::vector<std::string> told;
};

struct Pictures : testing::Test
{
    Pictures()
    {
        // Leftovers of an earlier run must go first, since a picture already in the cache is
        // reported without a download.
        fs::remove_all(folder);
        stage::files::setStorageFolder(folder);
        web.server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            asked.push_back(request.target);
            if (request.path.find("missing") != std::string::npos)
            {
                response.status = 404;
                return;
            }
            // A content type whose subtype would climb out of the picture cache.
            const bool odd = request.path.find("odd") != std::string::npos;
            // The body repeats the path, so a stored file tells which request filled it.
            response.set_content("picture of " + request.path, odd ? "image/../../settings" : "image/png");
        });
        HttpFileManager::setPictureService(web.url(""));
        // The source reads own at the moment it is called, so a test changes the player by
        // assigning to own.
        HttpFileManager::setOwnPlayerSource([this] { return own; });
    }
    ~Pictures() override
    {
        // The process's later tests meet the game's own service and player.
        HttpFileManager::setPictureService(std::string(settings::web::profilePictures));
        // The source set in the constructor holds this fixture's address and must not stay behind
        // when the fixture is gone.
        HttpFileManager::setOwnPlayerSource({});
        MyServerList::release();
        fs::remove_all(folder);
    }

    std::string relative(const std::string& path) const { return fs::path(path).lexically_relative(folder).string(); }

    // Waits for done, then plays three more frames so that a surplus notice or request has time to
    // show. If done never comes true the test is marked as failed, but ASSERT_TRUE returns from
    // settle() alone and the test's next lines still run.
    void settle(const std::function<bool()>& done)
    {
        ASSERT_TRUE(playFramesUntil(done));
        playFrames(3);
    }

    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    fs::path folder = fs::temp_directory_path() / ("tavo-pictures-" + std::to_string(getpid()));
    TestWebServer web;
    HttpFileManager* manager = DataPool::getInstance()->get<HttpFileManager>();
    std::vector<std::string> asked;
    HttpFileManager::OwnPlayer own{.userId = 70, .faceId = 1002, .gender = 1};
};

TEST_F(Pictures, PresetFacesNeedNoDownload)
{
    struct Case
    {
        int gender, faceId;
        const char* code;
        const char* path;
    };
    // Id 1003 gives t3.png, the id less 1000. Ids 5 and 10 fall back on the gender: t9.png for 0
    // and t10.png for 1. In the last case a code is given too, but the face id is a preset, so the
    // code does not matter.
    for (const Case& c : {Case{1, 1003, "", "ui/userInfo/t3.png"}, Case{0, 5, "", "ui/userInfo/t9.png"},
                          Case{1, 10, "", "ui/userInfo/t10.png"}, Case{0, 1003, "123", "ui/userInfo/t3.png"}})
        EXPECT_EQ(HttpHeadInfo::create(c.gender, c.faceId, c.code, 1)->getHeaderPath(), c.path);
    EXPECT_TRUE(asked.empty());
}

TEST_F(Pictures, AProfilePictureIsDownloadedOnceAndEveryViewIsTold)
{
    const auto first = stage::makeRef<View>(), second = stage::makeRef<View>();
    for (View* view : {first.get(), second.get()})
    {
        HttpHeadInfo* info = HttpHeadInfo::create(1, HttpHeadInfo::ProfilePicture, "fb/1 ?", 7);
        info->setDelegate(view);
        manager->getPlayerHeaderPath(info);
    }
    // The second view's asking tells the first one again: both are on the record now.
    EXPECT_THAT(first->told, ElementsAre("player ui/userInfo/t10.png", "player ui/userInfo/t10.png"));
    // The third notice is the one that comes with the finished download.
    settle([&] { return first->told.size() == 3; });

    // Two views asked, yet one request went out. The slash in the code travels as %2F, so it stays
    // inside one part of the path.
    EXPECT_THAT(asked, ElementsAre("/fb%2F1+%3F/picture?return_ssl_resources=1"));
    // The file is named after the user id, 7, and takes its ending from the content type
    // image/png.
    EXPECT_EQ(first->told.back(), "player " + (folder / "pictures/u_7.png").string());
    EXPECT_EQ(second->told.back(), first->told.back());
    EXPECT_EQ(stage::files::read(folder / "pictures/u_7.png"), "picture of /fb/1+?/picture");

    // Asked again once it is there: everyone is told at once, and nothing is fetched.
    HttpHeadInfo* again = HttpHeadInfo::create(1, HttpHeadInfo::ProfilePicture, "fb/1 ?", 7);
    manager->getPlayerHeaderPath(again);
    // The new info has no delegate of its own, but the first view, still on the record, is told a
    // fourth time.
    EXPECT_EQ(first->told.size(), 4u);
    playFrames(3);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(Pictures, AContentTypeCannotNameAFileOutsideThePictureCache)
{
    const auto view = stage::makeRef<View>();
    HttpHeadInfo* info = HttpHeadInfo::create(1, HttpHeadInfo::ProfilePicture, "odd", 8);
    info->setDelegate(view);
    manager->getPlayerHeaderPath(info);
    // The first notice is the preset face, given at once; the second is the downloaded picture.
    settle([&] { return view->told.size() == 2; });
    // Of the subtype ../../settings just the last part is kept, as the file's ending.
    EXPECT_EQ(view->told.back(), "player " + (folder / "pictures/u_8.settings").string());
    EXPECT_FALSE(fs::exists(folder / "settings"));
}

TEST_F(Pictures, AStorePictureKeepsItsNameInsideThePictureCache)
{
    // This file lies outside the cache under the same name as the picture below. It must still
    // hold {} afterwards.
    std::ofstream(folder / "settings.json") << "{}";
    const auto view = stage::makeRef<View>();
    const std::string url = web.url("/goods?file=../../settings.json");
    // Asking three times while the download is under way must end in one request and one notice.
    for (int i = 0; i < 3; ++i)
        manager->sendStoreViewImageDownload(url.c_str(), nullptr, view);
    settle([&] { return !view->told.empty(); });

    EXPECT_EQ(asked.size(), 1u);
    EXPECT_THAT(view->told, ElementsAre("picture " + (folder / "pictures/settings.json").string()));
    EXPECT_EQ(stage::files::read(folder / "settings.json"), "{}");
    // What follows the last slash becomes the file name. Here it is two dots, which would mean the
    // parent folder, so the first dot is written as %2E. The next line shows the same for the
    // space, the question mark, the equals sign and the percent sign.
    EXPECT_EQ(relative(HttpFileManager::getLoacalFileName("http://x/..")), "pictures/%2E.");
    EXPECT_EQ(relative(HttpFileManager::getLoacalFileName("http://x/a b?c=%")), "pictures/a%20b%3Fc%3D%25");

    // There already: told at once.
    manager->sendStoreViewImageDownload(url.c_str(), nullptr, view);
    EXPECT_EQ(view->told.size(), 2u);
}

TEST_F(Pictures, AViewThatLeftIsNotToldAndAFailureCanBeAskedAgain)
{
    const auto gone = stage::makeRef<View>(), stays = stage::makeRef<View>();
    manager->sendStoreViewImageDownload(web.url("/left.png").c_str(), nullptr, gone);
    // Taking the view off does not call the download back: the server still sees both requests,
    // but nobody is told.
    manager->removeHttpImageInfoDelegate(gone);
    manager->sendStoreViewImageDownload(web.url("/missing.png").c_str(), nullptr, stays);
    settle([&] { return asked.size() == 2; });
    EXPECT_TRUE(gone->told.empty());
    EXPECT_TRUE(stays->told.empty());

    // Asking again while the failure is on its way does nothing; once it has come, the picture is fetched anew.
    settle([&] {
        // The condition itself asks again, once for each time it is tried. Requests made while the
        // failure is still pending must not pile up, so the total ends at exactly 3.
        manager->sendStoreViewImageDownload(web.url("/missing.png").c_str(), nullptr, stays);
        return asked.size() == 3;
    });
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(Pictures, TheOwnRecordFollowsTheAccount)
{
    MyServerList::instance()->setLoginType(1);
    MyServerList::instance()->setFaceBookid("me");
    own = {.userId = 70, .faceId = HttpHeadInfo::ProfilePicture, .gender = 1};
    const auto view = stage::makeRef<View>();
    manager->getMyHeaderPath(view);
    settle([&] { return view->told.size() == 2; });
    EXPECT_EQ(view->told.back(), "mine " + (folder / "pictures/u_70.png").string());

    // Another account takes over, with login type 0 and a preset face. The own record must drop
    // the old picture at once: id 1004 gives t4.png.
    own = {.userId = 71, .faceId = 1004, .gender = 0};
    MyServerList::instance()->setLoginType(0);
    manager->getMyHeaderPath(view);
    EXPECT_EQ(view->told.back(), "mine ui/userInfo/t4.png");
    manager->removeMyHttpHeadInfoDelegate(view);
    // The view asked twice, but one removal must release whatever the manager held, leaving the
    // test's own reference.
    EXPECT_EQ(view->referenceCount(), 1);
}

TEST_F(Pictures, TheOwnPictureAndAPlayersOfTheSameIdEachEndTheirOwnDownload)
{
    // The player's own row in a list asks for his picture as a player's, beside the top bar's own record.
    MyServerList::instance()->setLoginType(1);
    MyServerList::instance()->setFaceBookid("me");
    own = {.userId = 72, .faceId = HttpHeadInfo::ProfilePicture, .gender = 1};
    const auto mine = stage::makeRef<View>(), row = stage::makeRef<View>();
    manager->getMyHeaderPath(mine);
    HttpHeadInfo* player = HttpHeadInfo::create(1, HttpHeadInfo::ProfilePicture, "me", 72);
    player->setDelegate(row);
    manager->getPlayerHeaderPath(player);
    // Two records exist for id 72, and each sends its own request. If the end of one download were
    // credited to the other record, one of the views would never get its second notice.
    settle([&] { return asked.size() == 2 && mine->told.size() == 2 && row->told.size() == 2; });

    EXPECT_EQ(mine->told.back(), "mine " + (folder / "pictures/u_72.png").string());
    EXPECT_EQ(row->told.back(), "player " + (folder / "pictures/u_72.png").string());
    manager->removeMyHttpHeadInfoDelegate(mine);
    manager->removeHttpHeadInfoDelegate(row);
    EXPECT_EQ(mine->referenceCount(), 1);
}

}
