// The game in each of its languages, toured as a new player goes: the login screen, the daily reward and the
// newcomer guide's pages, the lobby with its top bar and every dialog it opens, the scratch card to its settlement,
// the message dialog and the banner, the room list and the table with its menu, buy-in box and raise panel. On none
// may a text be cut, and no two texts may lie over each other; for a language written from the right each screen
// reads from the right. Shots go to the folder that TAVO_SHOTS names, when it is set, to be looked at.
#include "GameScreen.h"

#include "Core/LanguageManager.h"
#include "Core/LanguageTemplate.h"
#include "Data/MessageRecords.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"
#include "Platform/WebPageView.h"
#include "SteppedServers.h"
#include "UILayer/Common/MessageTop.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/UIGoldRain.h"
#include "UILayer/MiniGame/ScratchCardItem.h"
#include "UILayer/MiniGame/ScratchCardView.h"
#include "UILayer/Table/ChairItem.h"
#include "UILayer/Table/GameView.h"

#include <json/json.h>
#include <stage/Text.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace
{

/// The first room of the hold'em hall's junior level, which a new player's chips cover, as English reads it.
constexpr stage::Vec2 FirstRoom{189, 400};
/// A point on the felt where no seat, panel or button lies.
constexpr stage::Vec2 Beside{300, 400};
/// A point above the rail between two seats, clear of every panel that the table opens.
constexpr stage::Vec2 AboveTheRail{340, 600};
/// The dialog shows a web page, which is painted off the main thread in real time.
constexpr bool WithPage = true;

/// A showing widget, as the driver describes it.
struct Shown
{
    std::string name, kind, text;
    stage::Rect box;
    /// It hides what lies under its box: a picture or a fill.
    bool covers = false, clipped = false;

    std::string said() const { return name + " \"" + text + "\""; }
    /// A button tells the text of the label on it, which is judged on its own.
    bool showsText() const { return !text.empty() && kind != "button"; }
};

std::vector<Shown> shownWidgets(const std::string& described)
{
    Json::Value widgets;
    std::istringstream input(described);
    input >> widgets;
    std::vector<Shown> shown;
    for (const Json::Value& widget : widgets)
    {
        const Json::Value& box = widget["box"];
        shown.push_back({widget["name"].asString(),
                         widget["kind"].asString(),
                         widget["text"].asString(),
                         {{box[0].asFloat(), box[1].asFloat()}, {box[2].asFloat(), box[3].asFloat()}},
                         widget["covers"].asBool(),
                         widget["clipped"].asBool()});
    }
    return shown;
}

stage::Rect intersection(const stage::Rect& a, const stage::Rect& b)
{
    const float left = std::max(a.minX(), b.minX()), bottom = std::max(a.minY(), b.minY());
    return {{left, bottom}, {std::min(a.maxX(), b.maxX()) - left, std::min(a.maxY(), b.maxY()) - bottom}};
}

/// The place is hidden by a picture or a fill drawn after the widget at `after`, as the table's backdrop hides the
/// room list and a dialog's panel the lobby.
bool hidden(const std::vector<Shown>& shown, std::size_t after, const stage::Rect& place, std::size_t except)
{
    for (std::size_t k = after + 1; k < shown.size(); ++k)
        if (k != except && shown[k].covers && shown[k].box.contains(place.origin) &&
            shown[k].box.contains({place.maxX(), place.maxY()}))
            return true;
    return false;
}

/// The texts that can be seen and are cut, and the pairs of them that lie over each other where both can be seen.
struct Faults
{
    std::vector<std::string> clipped, overlaps;
};

Faults faultsOf(const std::vector<Shown>& shown)
{
    Faults faults;
    for (std::size_t a = 0; a < shown.size(); ++a)
    {
        if (!shown[a].showsText() || hidden(shown, a, shown[a].box, a))
            continue;
        if (shown[a].clipped)
            faults.clipped.push_back(shown[a].said());
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            if (shown[b].showsText() && shown[a].box.intersects(shown[b].box) &&
                !hidden(shown, a, intersection(shown[a].box, shown[b].box), b))
                faults.overlaps.push_back(shown[a].said() + " lies over " + shown[b].said());
    }
    return faults;
}

struct LanguageTour : GameScreen, testing::WithParamInterface<const char*>
{
    LanguageTour() { launchWithJava(servers.webAddress(), GetParam()); }

    /// The page view shows once the first picture of its page has come, and the loading mask, which takes every
    /// touch, goes once the page has finished.
    bool pageShown()
    {
        return runUntil([&] { return harness.showing(WebPageView::Name) && !ui().isLoadingShown(); });
    }

    /// Taps the avatar of a seat where a computer player sits, which opens his card.
    void tapAnotherSeat()
    {
        const CGameView* view = CGameModule::instance()->get_m_gameView();
        ASSERT_TRUE(view);
        const std::uint16_t own = CUserManager::instance()->getMeUserData()->wChairID;
        for (std::uint16_t chair = 0; chair < MAX_CHAIR; ++chair)
            if (CChairItem* seat = view->getChairItem(chair); chair != own && seat && seat->getUserId() != 0)
            {
                const stage::Widget* avatar = seat->find("img_userIco");
                ASSERT_TRUE(avatar);
                harness.tap(
                    avatar->convertToWorldSpace({avatar->contentSize().width / 2, avatar->contentSize().height / 2}));
                return;
            }
        FAIL() << "nobody else at the table";
    }

    /// A point of the screen as English reads it, seen in the mirror for a language written from the right.
    static stage::Vec2 asRead(stage::Vec2 point)
    {
        const float width = stage::Director::instance().windowSize().width;
        return stage::text::rightToLeft() ? stage::Vec2{width - point.x, point.y} : point;
    }

    /// In each pair of showing widgets the first comes first as the language reads: on its left, or on its right for
    /// a language written from the right.
    void expectReadingOrder(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs)
    {
        for (const auto& [first, second] : pairs)
        {
            const stage::Node* a = harness.showing(first);
            const stage::Node* b = harness.showing(second);
            ASSERT_TRUE(a && b) << first << ", " << second;
            const float ahead = b->screenBox().centre().x - a->screenBox().centre().x;
            EXPECT_GT(stage::text::rightToLeft() ? -ahead : ahead, 0) << first << " reads before " << second;
        }
    }

    /// Every text on the screen fits its box and lies clear of the others; over a screen that a view hides with
    /// pictures of its own, only the widgets from the one named `above` on are judged.
    void expectAFinishedScreen(const std::string& screen, std::string_view above = {})
    {
        if (const char* folder = std::getenv("TAVO_SHOTS"))
            harness.shot(std::string(folder) + "/" + GetParam() + "_" + screen + ".png");
        std::vector<Shown> shown = shownWidgets(harness.widgets());
        if (!above.empty())
            shown.erase(shown.begin(), std::ranges::find(shown, above, &Shown::name));
        const Faults faults = faultsOf(shown);
        EXPECT_THAT(faults.clipped, testing::IsEmpty()) << screen;
        EXPECT_THAT(faults.overlaps, testing::IsEmpty()) << screen;
    }

    void logIn()
    {
        ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
        ASSERT_TRUE(harness.tap("btn_guestLogin"));
        ASSERT_TRUE(runUntilShowing("btnReceive"));
    }

    /// Claims the daily reward, and waits until its chips, which take every touch, have rained down.
    void claimTheReward()
    {
        ASSERT_TRUE(harness.tap("btnReceive"));
        ASSERT_TRUE(runUntil([&] { return !harness.showing("btnReceive"); }));
        ASSERT_TRUE(runUntil([&] { return !root().childByTag(UIGoldRain::Tag); }));
    }

    /// Opens a dialog of the lobby by its button, looks at it and closes it with the back key.
    void visit(std::string_view button, std::string_view sign, const std::string& screen, bool page = false)
    {
        ASSERT_TRUE(harness.tap(button)) << screen;
        ASSERT_TRUE(runUntilShowing(sign)) << screen;
        harness.run(1);
        if (page)
            ASSERT_TRUE(pageShown()) << screen;
        expectAFinishedScreen(screen);
    }
    /// Closes it with its close button.
    void leave(std::string_view close, std::string_view sign)
    {
        ASSERT_TRUE(harness.tap(close)) << sign;
        ASSERT_TRUE(runUntil([&] { return !harness.showing(sign) && harness.showing("btn_playnow"); })) << sign;
    }

    /// A stroke along each card's prize, which shows it.
    void scratchEveryCard()
    {
        const CScratchCardView* view = CMiniGameModule::instance()->getScratchCardView();
        ASSERT_TRUE(view);
        for (const CScratchCardItem* card : view->cards())
        {
            const stage::Rect box = card->screenBox();
            const float y = box.minY() + box.size.height * 0.55f;
            harness.drag({box.minX() + 4, y}, {box.maxX() - 4, y});
        }
    }

    SteppedServers servers;
};

TEST_P(LanguageTour, EveryScreenFitsItsTexts)
{
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    ASSERT_EQ(CLanguageManager::instance()->getLanguage(), GetParam());
    ASSERT_NE(showing("lab_loginHint"), nullptr);
    EXPECT_THAT(showing("lab_loginHint")->text(),
                testing::AllOf(testing::Ne(""), CLanguageTemplate::instance()->getValue("Word_LoginHint")));
    expectAFinishedScreen("login");

    ASSERT_TRUE(harness.tap("btn_guestLogin"));
    ASSERT_TRUE(runUntilShowing("btnReceive"));
    // The newcomer guide opens under the reward with pages of its own; the tour goes on as a player who has seen it.
    CDialogModule::instance()->closeNewerGuide();
    harness.run(1);
    expectAFinishedScreen("daily_reward");
    ASSERT_TRUE(harness.tap("btnReceive"));
    // The claimed chips rain down and take every touch until they have gone.
    ASSERT_TRUE(runUntil([&] { return !harness.showing("btnReceive") && !root().childByTag(UIGoldRain::Tag); }));
    expectAFinishedScreen("lobby");
    expectReadingOrder({{"btn_playnow", "btn_holdTables"},
                        {"btn_holdTables", "btn_allinTables"},
                        {"btnMiniGame", "btn_mail"},
                        {"lab_userName", "btn_store"}});

    ASSERT_TRUE(harness.tap("btn_holdTables"));
    ASSERT_TRUE(runUntilShowing("btn_room"));
    harness.run(1);
    expectAFinishedScreen("rooms");

    harness.tap(asRead(FirstRoom));
    ASSERT_TRUE(runUntilShowing("btn_fold")) << "the player's turn comes";
    harness.run(1);
    expectAFinishedScreen("table");
    expectReadingOrder({{"btn_fold", "btn_raise"}});

    ASSERT_TRUE(harness.tap("btn_gameMenu"));
    harness.run(1);
    expectAFinishedScreen("table_menu");
    harness.tap(stage::Director::instance().windowCentre());
    harness.run(1);

    ASSERT_TRUE(harness.tap("btn_myChip"));
    ASSERT_TRUE(runUntilShowing("lab_wordExchange"));
    harness.run(1);
    expectAFinishedScreen("buy_in");
    ASSERT_TRUE(harness.tap("btn_cancel"));
    harness.run(1);

    ASSERT_TRUE(harness.tap("btn_raise"));
    harness.run(1);
    expectAFinishedScreen("raise");
    harness.tap(Beside); // the raise panel
    harness.run(1);

    // The chat button stands with the controls, which go down for a while when the player's turn comes.
    ASSERT_TRUE(runUntilShowing("btn_msg"));
    ASSERT_TRUE(harness.tap("btn_msg"));
    ASSERT_TRUE(runUntilShowing("btn_send"));
    harness.run(1);
    expectAFinishedScreen("chat");
    for (const char* tab : {"btn_face", "btn_history"})
    {
        ASSERT_TRUE(harness.tap(tab));
        harness.run(1);
        expectAFinishedScreen(std::string("chat_") + (tab + 4));
    }
    harness.tap(asRead(AboveTheRail)); // beside the chat panel
    harness.run(1);

    tapAnotherSeat();
    ASSERT_TRUE(runUntilShowing("btn_addFriend"));
    harness.run(1);
    expectAFinishedScreen("player_card");
    harness.tap(asRead(AboveTheRail));
    harness.run(1);

    ASSERT_TRUE(harness.tap("btn_inviteFriends"));
    harness.run(1);
    expectAFinishedScreen("table_friends");
}

TEST_P(LanguageTour, EveryDialogOfTheLobbyFitsItsTexts)
{
    logIn();
    harness.run(1);
    claimTheReward();
    // The guide that a new player gets waited under the reward; its pages are turned with a swipe.
    for (int page = 1; page <= 4; ++page)
    {
        ASSERT_TRUE(runUntilShowing("cboxPage" + std::to_string(page)));
        harness.run(0.5);
        expectAFinishedScreen("guide_" + std::to_string(page), "pnl_newerGuide");
        harness.drag({900, 300}, {200, 300});
        harness.run(0.6);
    }
    ASSERT_TRUE(runUntilShowing("btnNovice"));
    expectAFinishedScreen("guide_choice");
    CDialogModule::instance()->closeGuideSelect();
    harness.run(0.5);

    visit("btn_store", "chb_chips", "store");
    ASSERT_TRUE(harness.tap("chb_vxCoins"));
    harness.run(1);
    expectAFinishedScreen("store_tavo");
    ASSERT_TRUE(harness.tap("chb_items"));
    harness.run(1);
    expectAFinishedScreen("store_items");
    leave("btn_close", "chb_chips");

    visit("btn_task", "task_info", "tasks");
    leave("btnClose", "task_info");
    visit("btn_mail", "cbGiftBag", "mail", WithPage);
    ASSERT_TRUE(harness.tap("cbGiftBag"));
    ASSERT_TRUE(pageShown());
    expectAFinishedScreen("gift_bags");
    leave("btn_back", "cbGiftBag");
    visit("btnRanking", "cBoxFriend", "ranking");
    ASSERT_TRUE(harness.tap("cBoxFriend"));
    harness.run(1);
    expectAFinishedScreen("ranking_friends");
    leave("btnClose", "cBoxFriend");
    visit("btn_friends", "tfGiftTab", "friends");
    leave("btnClose", "tfGiftTab");
    visit("btn_activity", "btnActivityTab", "activity", WithPage);
    leave("btnClose", "btnActivityTab");

    visit("btn_userInfo", "chb_sponsor", "profile");
    ASSERT_TRUE(harness.tap("chb_sponsor"));
    harness.run(1);
    expectAFinishedScreen("profile_sponsor");
    leave("btn_close", "chb_sponsor");
    visit("btn_setting", "btn_logOut", "settings");
    for (const char* tab : {"btn_settingType1", "btn_settingType2"})
    {
        ASSERT_TRUE(harness.tap(tab));
        harness.run(1);
        expectAFinishedScreen(std::string("settings_") + tab);
    }
    leave("btn_return", "btn_settingType0");
    visit("btn_help", "btn_settingType0", "help");
    leave("btn_return", "btn_settingType0");

    visit("btnMiniGame", "btnScratch", "mini_games");
    ASSERT_TRUE(harness.tap("btnScratch"));
    ASSERT_TRUE(runUntilShowing("btnToScratch"));
    harness.run(1);
    expectAFinishedScreen("scratch_help");
    ASSERT_TRUE(harness.tap("btnToScratch"));
    ASSERT_TRUE(runUntil([&] { return CMiniGameModule::instance()->getScratchCardView() != nullptr; }));
    harness.run(1);
    expectAFinishedScreen("scratch_cards");
    scratchEveryCard();
    ASSERT_TRUE(runUntilShowing("tfWinCount"));
    harness.run(1);
    expectAFinishedScreen("settlement");
    ASSERT_TRUE(harness.tap("lab_close"));
    harness.run(0.5);
    CDialogModule::instance()->closeMiniGameLayer();
    harness.run(0.5);

    UIDialog::show("", ViewRecipe::text("msgbox_7"));
    ASSERT_TRUE(runUntilShowing("txa_msgContent"));
    harness.run(0.5);
    expectAFinishedScreen("dialog");
    ASSERT_TRUE(harness.tap("btn_ok"));
    harness.run(0.5);

    // A game invitation from a player with a long name, as the room server sends it.
    CMD_GF_Message invitation{};
    invitation.wType = SMT_GAME_INVITATION;
    setFieldText(invitation.szContent, "Alexandria Montgomery|10002|1001");
    ui().getMessageLayer()->addChild(CMessageTop::create(CMessageTop::RequestKind, invitation), CMessageTop::ZOrder);
    harness.run(0.6);
    expectAFinishedScreen("banner");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTour,
                         testing::Values("en_US", "fr_FR", "it_IT", "de_DE", "es_ES", "ru_RU", "ko_KR", "ja_JP",
                                         "hu_HU", "pt_PT", "ar_AE", "th_TH"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
}
