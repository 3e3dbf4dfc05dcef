/*
 * Drives CUIModule inside a launched game and checks the loading mask, the count badges, the
 * store, the dialogs, and the calls that reach it through IPlatformUI. The fixture launches the
 * game before each test and finds the mask and its spinner by tag, so it sees what really hangs
 * under the root node. Several tests hand the module JSON text and look at the badges, balances or
 * log lines that come of it, with broken text among the inputs.
 */
#include "ModuleLayer/UIModule/UIModule.h"
#include "Classes/UILayer/GameScreen.h"
#include "Classes/UILayer/TestPanel.h"
#include "ComLayer/SocketManager.h"
#include "Core/MD5.h"
#include "Core/VxJson.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "Platform/DataPool.h"
#include "Platform/MyServerList.h"
#include "Platform/ServerListRequest.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewRecipe.h"
#include "UILayer/Store/StoreView.h"
#include "config/Settings.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Layout.h>

namespace
{

struct UIModule : GameScreen
{
    UIModule() { launch(); }

    stage::Node* mask() { return root().childByTag(CUIModule::LoadingTag); }
    stage::Node* spinner()
    {
        // Both steps allow for a missing node, so spinner() gives null when no mask is up instead
        // of reading through a null pointer.
        stage::Node* layer = mask() ? mask()->childByTag(CUIModule::SpinnerLayerTag) : nullptr;
        return layer ? layer->childByTag(CUIModule::SpinnerTag) : nullptr;
    }
};

TEST_F(UIModule, AMaskThatIsUpOnlyMovesItsSpinnerAndKeepsItsTimeOut)
{
    // The first call's 60 is the time-out that counts. After 1 + 58.5 = 59.5 the mask must still
    // be up, and after one more, at 60.5, it must be gone. Had the later call's 5 replaced it, the
    // mask would have left at about 6.
    ui().ShowLoading(stage::Vec2{200, 100}, 60, true);
    harness.run(1);
    ui().ShowLoading(std::nullopt, 0, false);
    ui().ShowLoading(stage::Vec2{300, 120}, 5, true);

    ASSERT_NE(spinner(), nullptr);
    EXPECT_EQ(spinner()->position(), (stage::Vec2{300, 120}));
    EXPECT_EQ(std::ranges::count_if(root().children(), [](auto& c) { return c->tag() == CUIModule::LoadingTag; }), 1);
    harness.run(58.5);
    EXPECT_TRUE(ui().isLoadingShown());
    harness.run(1);
    EXPECT_FALSE(ui().isLoadingShown());
    EXPECT_EQ(mask(), nullptr);
}

TEST_F(UIModule, TheMaskStandsItsSpinnerInTheMiddleAndHidesOnlyWhenUp)
{
    // Hiding with no mask up must do nothing, and must not spoil the ShowLoading that follows.
    ui().HideLoading(0);
    ui().ShowLoading(std::nullopt, 0, false);
    // A time-out of 0 means no time-out: the mask is still there after 120 and goes when
    // HideLoading is called.
    harness.run(120);
    ASSERT_NE(spinner(), nullptr);
    EXPECT_EQ(spinner()->position(), (stage::Vec2{568, 320}));
    EXPECT_THAT(harness.widgets(), testing::HasSubstr("loading_ring.png"));
    ui().HideLoading(0);
    EXPECT_FALSE(ui().isLoadingShown());
}

TEST_F(UIModule, TheMaskTakesEveryTap)
{
    int clicks = 0;
    auto* button = stage::create<stage::Button>();
    button->setContentSize({200, 80});
    button->setTouchable(true);
    button->setPosition({568, 320});
    button->setName("under");
    button->setClickListener([&](stage::Widget&) { ++clicks; });
    auto* widgets = ViewRecipe::addWidgetLayer(*ui().getPlazaLayer(), 0, 0);
    widgets->addChild(button);
    ASSERT_TRUE(harness.tap("under"));
    EXPECT_EQ(clicks, 1);

    ui().ShowLoading(std::nullopt, 0, false);
    // tap() gives true here as well, although the mask takes the tap, so its result does not prove
    // a click. The listener's counter does: it stays at 1.
    ASSERT_TRUE(harness.tap("under"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(loggedCount("onClickMaskLayer"), 1);
    EXPECT_TRUE(ui().isLoadingShown());
}

TEST_F(UIModule, ABadgeSitsInsideTheTopRightCornerAndShowsTheLatestCount)
{
    auto* button = stage::create<stage::Button>();
    button->setContentSize({120, 56});
    button->setPosition({568, 320});
    auto* widgets = ViewRecipe::addWidgetLayer(*ui().getPlazaLayer(), 0, 0);
    widgets->addChild(button);

    ui().ShowTag(button, 3, 1, true);
    // A second ShowTag on the same button updates the badge that is there: one child with the
    // badge tag, now reading 12.
    ui().ShowTag(button, 12, 1, true);
    harness.frame();

    ASSERT_NE(button->childByTag(CUIModule::BadgeTag), nullptr);
    EXPECT_EQ(std::ranges::count_if(button->children(), [](auto& c) { return c->tag() == CUIModule::BadgeTag; }), 1);
    auto* count = showing<stage::Label>("lblCountFlag");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "12");
    // The badge straddles the corner: on both axes its far edge lies beyond the button's, while
    // its near edge still lies inside.
    const stage::Rect badge = button->childByTag(CUIModule::BadgeTag)->screenBox();
    const stage::Rect own = button->screenBox();
    EXPECT_GT(badge.maxX(), own.maxX());
    EXPECT_LT(badge.minX(), own.maxX());
    EXPECT_GT(badge.maxY(), own.maxY());
    EXPECT_LT(badge.minY(), own.maxY());

    // With false as the last argument the number is not shown. HideTag then takes the badge node
    // itself away.
    ui().ShowTag(button, 4, 1, false);
    EXPECT_EQ(harness.showing("lblCountFlag"), nullptr);
    ui().HideTag(button);
    EXPECT_EQ(button->childByTag(CUIModule::BadgeTag), nullptr);
}

TEST_F(UIModule, TheMailCountsSetTheOpenMailViewsBadges)
{
    int backs = 0;
    const auto makeMailView = [&] {
        TestPanel* view = CViewBase::make<TestPanel>("mail", &backs);
        for (const char* name : {"cbGiftBag", "cbMail"})
        {
            auto* box = stage::create<stage::Button>();
            box->setName(name);
            view->panel->addChild(box);
        }
        return view;
    };
    const char* counts = R"({"giftbag": 0, "mail": 3})";
    // No mail view is open yet, so these counts have no boxes to mark and the call must simply
    // pass.
    ui().onTips(counts);

    TestPanel* mail = makeMailView();
    ASSERT_TRUE(CDialogModule::instance()->open(CDialogModule::Dialog::Mail, mail));
    auto* gifts = dynamic_cast<stage::Widget*>(mail->findByName("cbGiftBag"));
    auto* letters = dynamic_cast<stage::Widget*>(mail->findByName("cbMail"));
    // The gift box gets a badge first, so that its count of 0 has something to remove. The mail
    // count of 3 goes the other way and puts a badge on a bare box, at half size and without its
    // number.
    ui().ShowTag(gifts, 1, 1, true);
    ui().onTips(counts);

    EXPECT_EQ(gifts->childByTag(CUIModule::BadgeTag), nullptr);
    stage::Node* badge = letters->childByTag(CUIModule::BadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_FLOAT_EQ(badge->scale(), 0.5f);
    EXPECT_FALSE(badge->findByName("lblCountFlag")->isVisible());

    // Text that does not parse is logged and changes nothing: the badge from the last good counts
    // stays.
    ui().onTips("{not json");
    EXPECT_EQ(loggedCount("CUIModule::ShowMailTag parse error"), 1);
    EXPECT_NE(letters->childByTag(CUIModule::BadgeTag), nullptr);

    // A view that is not the mail view keeps its boxes bare.
    CDialogModule::instance()->closeMailLayer();
    // This panel has the same box names but is opened as Task. The kind of dialog decides whether
    // the counts apply, not the names of its children.
    TestPanel* other = makeMailView();
    CDialogModule::instance()->open(CDialogModule::Dialog::Task, other);
    ui().onTips(counts);
    EXPECT_EQ(other->findByName("cbMail")->childByTag(CUIModule::BadgeTag), nullptr);
}

TEST_F(UIModule, WebRequestsAndJavaCallbacksReachTheScreens)
{
    IPlatformUI* screens = IPlatformUI::get();
    ASSERT_EQ(screens, &ui());
    EXPECT_EQ(screens->languageText("Word_OK"), "OK");

    // The page's loading shows under the mask, while the page is there.
    ui().showWebView({}, {100, 100}, "page");
    screens->pageStarted(0, "page");
    EXPECT_TRUE(ui().isLoadingShown());
    screens->pageFinished(0, "page");
    EXPECT_FALSE(ui().isLoadingShown());
    ui().removeWebView();

    screens->ShowLoading(IPlatformUI::Spinner::Corner);
    ASSERT_NE(spinner(), nullptr);
    // The corner spinner stands 128 in from the right edge of the 1136 wide screen, at x = 1008,
    // and at y = 64.
    EXPECT_EQ(spinner()->position(), (stage::Vec2{1136 - 128, 64}));
    screens->HideLoading();

    screens->showMessage("", "Http error : 404");
    harness.run(0.5);
    EXPECT_EQ(showing<stage::Label>("txa_msgContent")->text(), "Http error : 404");
}

TEST_F(UIModule, TheConnectionErrorNoticeShowsTheDialogAndDropsTheMask)
{
    // A mask is put up first so that the connection notice has one to take down.
    ui().ShowLoading(std::nullopt, 0, false);
    CSocketManager::instance()->showNetError("");
    harness.run(0.5);
    EXPECT_FALSE(ui().isLoadingShown());
    EXPECT_EQ(showing<stage::Label>("txa_msgContent")->text(), "The connection was lost. Reconnecting...");
}

TEST_F(UIModule, ASharePictureIsSavedButNotPostedBeforeTheServerParametersCame)
{
    harness.frame();
    // The picture is saved before the parameters are checked. Without them the call logs the
    // failure and stops, so PostToVX leaves no line in the log.
    ui().onClickShare(nullptr);
    EXPECT_TRUE(std::filesystem::exists(storage / "share.png"));
    EXPECT_EQ(loggedCount("CUIModule::onClickShare save file"), 1);
    EXPECT_EQ(loggedCount("CUIModule::onClickShare fail params no ready!"), 1);
    EXPECT_EQ(loggedCount("CUIModule::PostToVX"), 0);
}

TEST_F(UIModule, PageAddressesCarryTheirValuesEncodedAndTheLogHidesTheSignature)
{
    const auto answer = stage::makeRef<VxJson>();
    // The name holds spaces and an ampersand. Put raw into an address, the ampersand would end the
    // rolename value after "Ana "; encoded, the name reads Ana+%26+Bo.
    ASSERT_TRUE(answer->loadContent(R"({"data": {"rolename": "Ana & Bo"}})"));
    DataPool::getInstance()->get<ServerListData>()->parse(answer->getValue("data"));
    MyServerList::instance()->didGetLoginServerParam();

    ui().PostToVX("share.png", "face book", "I won");
    ui().ShowShare();

    EXPECT_EQ(loggedCount("?type=photo&name=postphoto&rolename=Ana+%26+Bo&md5=&style=face+book"), 1);
    // The signature is worked out here from the profile key and the role name so that the log can
    // be searched for it. If the module's way of signing changes, this line must change too,
    // because a value that is never used would also be counted 0 times.
    const std::string signature = CMD5Encrypt::EncryptData(std::string(settings::signing::profileKey) + "Ana & Bo");
    EXPECT_EQ(loggedCount(signature), 0);
    EXPECT_EQ(loggedCount("/Share/fbShare?rolename=Ana+%26+Bo"), 1);
}

TEST_F(UIModule, AGiftAddsPremiumCurrencyWithItsFractionOrChipsAndNothingElse)
{
    GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    // Three thousand million does not fit in a signed 32-bit integer, so a balance narrowed on the
    // way would show up here.
    me.lScore = 3'000'000'000;
    me.fTavoCoin = 1.5f;
    // The expected balances run on from row to row. Type 1 gives 1.5 + 2.25 = 3.75 and type 2 adds
    // 500 chips. The third gift is the largest 64-bit integer, which would overflow when added to
    // the chips, so the balance stays. An unknown type, an amount that is not a number and text
    // that is not JSON change nothing either.
    const std::pair<const char*, std::pair<std::int64_t, float>> gifts[] = {
        {R"({"awardType": 1, "awardNum": 2.25})", {3'000'000'000, 3.75f}},
        {R"({"awardType": 2, "awardNum": 500})", {3'000'000'500, 3.75f}},
        {R"({"awardType": 2, "awardNum": 9223372036854775807})", {3'000'000'500, 3.75f}},
        {R"({"awardType": 3, "awardNum": 7})", {3'000'000'500, 3.75f}},
        {R"({"awardType": 1, "awardNum": "much"})", {3'000'000'500, 3.75f}},
        {"not json", {3'000'000'500, 3.75f}},
    };
    for (const auto& [gift, balances] : gifts)
    {
        ui().onRecvGift(gift);
        EXPECT_EQ(me.lScore, balances.first) << gift;
        EXPECT_FLOAT_EQ(me.fTavoCoin, balances.second) << gift;
    }
}

TEST_F(UIModule, ShowsOneStoreAboveTheModuleLayersAndBelowTheDialog)
{
    EXPECT_FALSE(ui().GetIsStoreShow());
    ui().ShowStore();
    ui().ShowStore();
    EXPECT_EQ(std::ranges::count(root().children(), CUIModule::StoreTag, &stage::Node::tag), 1);
    ASSERT_NE(dynamic_cast<CStoreView*>(ui().getStoreView()), nullptr);
    // The dialog is opened after the store and must come later among the root's children. The test
    // compares places in that list, where a later place means above.
    UIDialog::show("", "");
    const auto& children = root().children();
    const auto at = [&](stage::Node* node) {
        return std::ranges::find(children, node, &stage::Ref<stage::Node>::get) - children.begin();
    };
    EXPECT_GT(at(ui().getStoreView()), at(ui().getMessageLayer()));
    EXPECT_LT(at(ui().getStoreView()), at(UIDialog::current()));

    ui().CloseStore();
    EXPECT_FALSE(ui().GetIsStoreShow());
    // Closing once more with no store open must be harmless.
    ui().CloseStore();
}

}
