#include "ModuleLayer/UIModule/UIModule.h"
#include "Classes/UILayer/GameScreen.h"
#include "ComLayer/SocketManager.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewRecipe.h"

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
        stage::Node* layer = mask() ? mask()->childByTag(CUIModule::SpinnerLayerTag) : nullptr;
        return layer ? layer->childByTag(CUIModule::SpinnerTag) : nullptr;
    }
};

TEST_F(UIModule, AMaskThatIsUpOnlyMovesItsSpinnerAndKeepsItsTimeOut)
{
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
    ui().HideLoading(0);
    ui().ShowLoading(std::nullopt, 0, false);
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
    ui().ShowTag(button, 12, 1, true);
    harness.frame();

    ASSERT_NE(button->childByTag(CUIModule::BadgeTag), nullptr);
    EXPECT_EQ(std::ranges::count_if(button->children(), [](auto& c) { return c->tag() == CUIModule::BadgeTag; }), 1);
    auto* count = showing<stage::Label>("lblCountFlag");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "12");
    const stage::Rect badge = button->childByTag(CUIModule::BadgeTag)->screenBox();
    const stage::Rect own = button->screenBox();
    EXPECT_GT(badge.maxX(), own.maxX());
    EXPECT_LT(badge.minX(), own.maxX());
    EXPECT_GT(badge.maxY(), own.maxY());
    EXPECT_LT(badge.minY(), own.maxY());

    ui().ShowTag(button, 4, 1, false);
    EXPECT_EQ(harness.showing("lblCountFlag"), nullptr);
    ui().HideTag(button);
    EXPECT_EQ(button->childByTag(CUIModule::BadgeTag), nullptr);
}

TEST_F(UIModule, TheMailCountsSetTheMailViewsBadges)
{
    stage::Widget* mail = stage::loadLayout(ViewRecipe::layoutPath("08_Flag_1"));
    ASSERT_NE(mail, nullptr);
    auto* gifts = stage::create<stage::Button>();
    gifts->setName("cbGiftBag");
    auto* letters = stage::create<stage::Button>();
    letters->setName("cbMail");
    mail->addChild(gifts);
    mail->addChild(letters);
    ui().ShowTag(gifts, 1, 1, true);

    CUIModule::showMailTags(*mail, R"({"giftbag": 0, "mail": 3})");

    EXPECT_EQ(gifts->childByTag(CUIModule::BadgeTag), nullptr);
    stage::Node* badge = letters->childByTag(CUIModule::BadgeTag);
    ASSERT_NE(badge, nullptr);
    EXPECT_FLOAT_EQ(badge->scale(), 0.5f);
    EXPECT_FALSE(badge->findByName("lblCountFlag")->isVisible());

    CUIModule::showMailTags(*mail, "{not json");
    EXPECT_EQ(loggedCount("CUIModule::ShowMailTag parse error"), 1);
    EXPECT_NE(letters->childByTag(CUIModule::BadgeTag), nullptr);
}

TEST_F(UIModule, WebRequestsAndJavaCallbacksReachTheScreens)
{
    IPlatformUI* screens = IPlatformUI::get();
    ASSERT_EQ(screens, &ui());
    EXPECT_EQ(screens->languageText("Word_OK"), "OK");

    screens->pageStarted(0, "page");
    EXPECT_TRUE(ui().isLoadingShown());
    screens->pageFinished(0, "page");
    EXPECT_FALSE(ui().isLoadingShown());

    screens->ShowLoading(IPlatformUI::Spinner::Corner);
    ASSERT_NE(spinner(), nullptr);
    EXPECT_EQ(spinner()->position(), (stage::Vec2{1136 - 128, 64}));
    screens->HideLoading();

    screens->showMessage("", "Http error : 404");
    harness.run(0.5);
    EXPECT_EQ(showing<stage::Label>("txa_msgContent")->text(), "Http error : 404");
}

TEST_F(UIModule, TheConnectionErrorNoticeShowsTheDialogAndDropsTheMask)
{
    ui().ShowLoading(std::nullopt, 0, false);
    CSocketManager::instance()->showNetError("");
    harness.run(0.5);
    EXPECT_FALSE(ui().isLoadingShown());
    EXPECT_EQ(showing<stage::Label>("txa_msgContent")->text(), "The connection was lost. Reconnecting...");
}

TEST_F(UIModule, ASharePictureIsSavedButNotPostedBeforeTheServerParametersCame)
{
    harness.frame();
    ui().onClickShare(nullptr);
    EXPECT_TRUE(std::filesystem::exists(storage / "share.png"));
    EXPECT_EQ(loggedCount("CUIModule::onClickShare save file"), 1);
    EXPECT_EQ(loggedCount("CUIModule::onClickShare fail params no ready!"), 1);
    EXPECT_EQ(loggedCount("CUIModule::PostToVX"), 0);
}

TEST_F(UIModule, TheStoreIsFoundByItsTag)
{
    EXPECT_FALSE(ui().GetIsStoreShow());
    auto* store = stage::create<stage::Layer>();
    root().addChild(store, CUIModule::StoreZ, CUIModule::StoreTag);
    EXPECT_EQ(ui().getStoreView(), store);
    ui().CloseStore();
    EXPECT_FALSE(ui().GetIsStoreShow());
    ui().CloseStore();
}

}
