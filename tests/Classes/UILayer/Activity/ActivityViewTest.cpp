/*
 * Checks how the player's values are added to a page address, and how the activity dialog shows a
 * list that arrives as JSON. The fixture opens the dialog through CDialogModule; answer() parses
 * the JSON into an ActivityList and hands it to the module. The tests then read the tab count from
 * the view and the opened pages from the log.
 */
#include "UILayer/Activity/ActivityView.h"
#include "Classes/UILayer/GameScreen.h"
#include "Core/VxJson.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "Platform/ActivityList.h"

namespace
{

using Dialog = CDialogModule::Dialog;

TEST(ActivityQuery, ThePlayersValuesAreEncodedAfterAQuestionMarkOrAnAmpersand)
{
    struct Case
    {
        std::string address, role, expected;
    };
    // In the third case the role holds & and =, which unencoded would end roleName at a and start
    // a second parameter b; so they become %26 and %3D, and the space a plus.
    for (const Case& c : {Case{"http://a/p", "tp10001", "http://a/p?roleName=tp10001&ClientID=7"},
                          Case{"http://a/p?x=1", "tp1", "http://a/p?x=1&roleName=tp1&ClientID=7"},
                          Case{"http://a/p", "a&b=c d", "http://a/p?roleName=a%26b%3Dc+d&ClientID=7"}})
        EXPECT_EQ(CActivityView::withPlayerQuery(c.address, c.role, "7"), c.expected);
}

/// The activity dialog, filled as the lobby's answer fills it.
struct Activities : GameScreen
{
    Activities()
    {
        launch();
        CDialogModule::instance()->createActivityLayer();
        harness.run(0.3);
    }
    ~Activities() override { CDialogModule::instance()->closeActivityLayer(); }

    void answer(const std::string& json)
    {
        VxJson parsed;
        // A failed assertion leaves only this function: the list is not handed over, but the
        // calling test runs on.
        ASSERT_TRUE(parsed.loadContent(json));
        list = stage::makeRef<ActivityList>();
        list->parse(parsed.getValue("data"));
        CDialogModule::instance()->loadActivityListFinish(list.get());
        harness.run(0.2);
    }
    // Looked up on each call, so no test keeps a pointer to a view that has since closed.
    CActivityView* view() { return dynamic_cast<CActivityView*>(CDialogModule::instance()->get(Dialog::Activity)); }

    stage::Ref<ActivityList> list;
};

TEST_F(Activities, EachActivityHasATabAndTheFirstPageOpensWithThePlayersQuery)
{
    answer(R"({"data": {"popup": 1, "activity": [{"title": "Weekend", "page_url": "http://a/one.html"},
                                                  {"title": "Scratch", "page_url": "http://a/two.html?x=1"}]}})");
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->activityCount(), 2u);
    EXPECT_EQ(loggedCount("showWebView http://a/one.html?roleName="), 1u);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr("Weekend"));
    harness.shot("activities.png");

    view()->onClickActivityPage(1);
    // This address already has a query, yet neither roleName nor ClientID is added to it, unlike
    // the first page's.
    EXPECT_EQ(loggedCount("showWebView http://a/two.html?x=1"), 1u) << "another tab's page opens as it is";
    harness.back();
    harness.run(0.2);
    EXPECT_TRUE(view()) << "a dialog filled from the lobby's answer stays on the back key";
}

TEST_F(Activities, AnEmptyListShowsNoTabAndNoPage)
{
    answer(R"({"data": {"popup": 0, "activity": []}})");
    EXPECT_EQ(view()->activityCount(), 0u);
    EXPECT_EQ(loggedCount("showWebView"), 0u);
    view()->touchToBack();
    harness.run(0.2);
    EXPECT_FALSE(CDialogModule::instance()->isOpen(Dialog::Activity));
}

}
