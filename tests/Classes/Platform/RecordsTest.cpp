/*
 * Checks the pool that keeps one shared record for each type, and the reader that turns the
 * guide's XML into pages and texts. The Guide fixture makes a temporary folder the only asset
 * folder and removes it afterwards. Its tests first write the XML there, then make a fresh
 * GuideData and look pages and texts up in it.
 */
#include "Platform/DataPool.h"
#include "Platform/GuideData.h"
#include "Platform/ServerListRequest.h"
#include "Platform/UserInfoRequest.h"

#include <stage/Files.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace
{

namespace fs = std::filesystem;

TEST(DataPool, HoldsOneRecordOfEachType)
{
    // A type of this test's own, which no earlier test in the process can have asked for.
    struct Fresh : WemData
    {
        std::string text = "new";
    };
    DataPool* pool = DataPool::getInstance();
    // The first get makes the record with its default text; the second returns the same object, so
    // "filled" is still there.
    Fresh* fresh = pool->get<Fresh>();
    EXPECT_EQ(fresh->text, "new");
    fresh->text = "filled";
    EXPECT_EQ(pool->get<Fresh>()->text, "filled");
    EXPECT_NE(static_cast<void*>(pool->get<UserInfoProxy>()), static_cast<void*>(fresh));

    struct Counted : WemData
    {
        explicit Counted(int& count) : destroyed(count) {}
        ~Counted() override { ++destroyed; }
        int& destroyed;
    };
    int destroyed = 0;
    std::vector<stage::Ref<Counted>> list;
    WemData::clearVector(list);
    for (int i = 0; i < 3; ++i)
        list.push_back(stage::makeRef<Counted>(destroyed));
    // The list holds the only references, so clearing it destroys all three objects.
    WemData::clearVector(list);
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(list.empty());
}

struct Guide : testing::Test
{
    Guide()
    {
        fs::create_directories(folder / "script");
        stage::files::setAssetFolders({folder});
    }
    ~Guide() override
    {
        // The folder setting outlives the fixture, so it is emptied before the folder goes.
        stage::files::setAssetFolders({});
        fs::remove_all(folder);
    }
    void write(const std::string& xml) { std::ofstream(folder / GuideData::File) << xml; }

    fs::path folder = fs::temp_directory_path() / ("tavo-guide-" + std::to_string(getpid()));
};

TEST_F(Guide, ReadsPagesAndTextsInFileOrder)
{
    write(R"(<guide>
        <item index="2"><item subIndex="0" pos="120.5,300" size="200,40" fontSize="large" textID="guide_a"/>
            <note/><item subIndex="1" pos="7"/><item subIndex="3"/></item>
        <item index="2"><item subIndex="0" textID="second"/></item>
        <page index="5"/>
        <item/>
    </guide>)");
    const auto guide = stage::makeRef<GuideData>();
    // Both pages with index 2 count and so does the item without an index; the page element does
    // not.
    EXPECT_EQ(guide->getItemSize(), 3u);
    GuideItem* page = guide->getItem(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getSubItemSize(), 3u);
    // Texts are found by subIndex, not by position: 0, 1 and 3 exist, so 2 gives null.
    EXPECT_EQ(page->getSubItem(2), nullptr);
    const GuideSubItem* first = page->getSubItem(0);
    EXPECT_EQ(first->getPoint(), std::pair(120.5f, 300.0f));
    EXPECT_EQ(first->getSize(), std::pair(200.0f, 40.0f));
    // A size that is no number reads as 0; only a missing attribute gives the default.
    EXPECT_EQ(first->getFontSize(), 0);
    EXPECT_EQ(first->getTextID(), "guide_a");
    EXPECT_EQ(page->getSubItem(1)->getPoint(), std::pair(7.0f, 0.0f));
    EXPECT_EQ(page->getSubItem(3)->getFontSize(), GuideSubItem::DefaultFontSize);
    EXPECT_EQ(page->getSubItem(3)->getSize(), std::pair(0.0f, 0.0f));
    EXPECT_EQ(guide->getItem(0)->getSubItemSize(), 0u);
    EXPECT_EQ(guide->getItem(5), nullptr);
}

TEST_F(Guide, AMissingOrBrokenFileGivesNoPages)
{
    EXPECT_EQ(stage::makeRef<GuideData>()->getItem(0), nullptr);
    write("<guide><item index=");
    EXPECT_EQ(stage::makeRef<GuideData>()->getItemSize(), 0u);
}

}
