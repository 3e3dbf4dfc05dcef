// The table's chat panel worked by taps at a table of the practice room server: what the player types, picks or
// sends goes to the server and comes back into the history and over his seat.
#include "../SeatedScreen.h"

#include "Core/LanguageTemplate.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/ChatView.h"
#include "UILayer/Table/GameView.h"

#include <stage/Director.h>
#include <stage/Files.h>
#include <stage/Label.h>
#include <stage/Panel.h>
#include <stage/Scene.h>
#include <stage/ScrollView.h>
#include <stage/Text.h>
#include <stage/TextField.h>

namespace
{

/// Long enough for the panel to slide in or out.
constexpr double Slide = 0.4;
constexpr stage::Vec2 OutsideThePanel{900, 320};

struct TableChat : SeatedScreen
{
    void SetUp() override
    {
        ASSERT_TRUE(runUntil([&] { return view() && view()->getChatView() && !ui().isLoadingShown(); }));
        // The emoticons' pictures are decoded in the background after the panel is made, and come in a later frame.
        ASSERT_TRUE(runUntil([&] { return facesIn(); })) << "every emoticon button gets its picture";
    }

    CChatView* panel() { return view()->getChatView(); }
    bool facesIn()
    {
        for (int face = 1; face <= CChatManager::EmoticonCount; ++face)
            if (inPanel(stage::format("face_%d", face))->picture() != stage::format("ui/face/icoList/ico_%d.png", face))
                return false;
        return true;
    }
    CChatManager* chat() { return CChatManager::instance(); }

    void open()
    {
        // The chat button stands with the controls, which go down for a while when the player's turn comes.
        ASSERT_TRUE(runUntilShowing("btn_msg"));
        ASSERT_TRUE(harness.tap("btn_msg"));
        harness.run(Slide);
        ASSERT_EQ(panel()->getShowState(), 1);
        ASSERT_TRUE(showing("btn_send"));
    }
    bool closed()
    {
        harness.run(Slide);
        return panel()->getShowState() == 0 && !showing("btn_send");
    }
    /// Until the server has sent the newest line back into the chat log.
    bool logged(std::uint64_t count)
    {
        return runUntil([&] { return chat()->getLoggedCount() >= count; });
    }
    template <class W = stage::Widget>
    W* inPanel(std::string_view name)
    {
        return dynamic_cast<W*>(panel()->findByName(name));
    }
    const std::vector<stage::Ref<stage::Node>>& history()
    {
        return inPanel<stage::ScrollView>("sl_history")->inner()->children();
    }
    std::string historyText()
    {
        std::string texts;
        for (const stage::Ref<stage::Node>& row : history())
            for (const char* name : {"lab_title", "txa_message"})
                if (const auto* label = dynamic_cast<stage::Label*>(row->findByName(name)); label && label->isVisible())
                    texts += label->text() + "|";
        return texts;
    }
    /// The lines of the history, without the hint that it is empty.
    std::size_t historyRows()
    {
        return static_cast<std::size_t>(std::ranges::count_if(
            history(), [](const stage::Ref<stage::Node>& row) { return row->findByName("lab_title") != nullptr; }));
    }
    /// The centre of a showing widget, on the screen.
    stage::Vec2 centreOf(std::string_view name)
    {
        const stage::Rect box = harness.showing(name)->screenBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }

    /// A chat line from the room server, as another player's client sends it.
    void arrive(std::uint32_t sender, std::uint32_t target, std::string_view text, std::uint16_t sub = SUB_GF_USER_CHAT)
    {
        CMD_GF_UserChat record{};
        record.dwSendUserID = sender;
        record.dwTargetUserID = target;
        std::ranges::copy(text, record.szChatMessage);
        record.wChatLength = static_cast<std::uint16_t>(text.size() + 1);
        chat()->onUpdate({MDM_GF_FRAME, sub}, Payload::of(record).first(ChatHeadSize + record.wChatLength));
    }
};

TEST_F(TableChat, ATypedMessageGoesThroughTheServerIntoTheHistory)
{
    const std::uint64_t before = chat()->getLoggedCount();
    open();
    EXPECT_TRUE(showing("sl_face")) << "the first opening shows the emoticons";
    EXPECT_FALSE(showing("sl_history"));
    shot("chat-faces");

    // A blank line is not sent and the panel stays.
    ASSERT_TRUE(harness.tap("txf_imputMsg"));
    harness.type("   ");
    ASSERT_TRUE(harness.tap("btn_send"));
    harness.run(Slide);
    EXPECT_EQ(panel()->getShowState(), 1);

    inPanel<stage::TextField>("txf_imputMsg")->setText({});
    ASSERT_TRUE(harness.tap("txf_imputMsg"));
    harness.type("Nice river, €5 says you bluffed");
    ASSERT_TRUE(harness.tap("btn_send"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(panel()->inputText(), "");
    ASSERT_TRUE(logged(before + 1));
    const UserChatLog line = chat()->getNewChatLog();
    EXPECT_EQ(line.nKind, ChatKind::Message);
    EXPECT_EQ(line.dwSendUserID, CUserManager::instance()->getGlobalUserID());
    EXPECT_EQ(line.strContent, "Nice river, €5 says you bluffed");
    // Everyone at the table sees it beside the player's seat.
    EXPECT_EQ(text("message"), "Nice river, €5 says you bluffed");
    EXPECT_NEAR(showing("message")->screenBox().origin.x, view()->getChairItemPoint(ownChair()).x + 125, 40);
    shot("chat-bubble");

    // A message longer than a chat line holds is cut at a whole character, and says the length that is sent.
    std::string euros;
    for (int i = 0; i < 60; ++i)
        euros += "\u20AC";
    open();
    ASSERT_TRUE(harness.tap("txf_imputMsg"));
    harness.type(euros);
    ASSERT_TRUE(harness.tap("btn_send"));
    ASSERT_TRUE(logged(before + 2));
    EXPECT_EQ(chat()->getNewChatLog().strContent, euros.substr(0, 46 * 3));
    EXPECT_TRUE(closed());

    open();
    ASSERT_TRUE(harness.tap("btn_history"));
    EXPECT_TRUE(showing("sl_history"));
    EXPECT_FALSE(showing("sl_face"));
    EXPECT_FALSE(showing("lab_noHistory")) << "the history has lines now";
    const std::string name = fieldText(CUserManager::instance()->getMeUserData()->szUserName);
    EXPECT_THAT(historyText(), testing::HasSubstr(name + " " + line.strTime + "|Nice river, €5 says you bluffed|"));
    shot("chat-history");
}

TEST_F(TableChat, APhraseAndAnEmoticonAreSentOnceAndTheLastTabStaysChosen)
{
    const std::uint64_t before = chat()->getLoggedCount();
    open();
    ASSERT_TRUE(harness.tap("btn_msg"));
    EXPECT_TRUE(showing("sl_msg"));
    shot("chat-phrases");
    const std::string phrase = CLanguageTemplate::instance()->getValue("ChangduanList_3");
    ASSERT_FALSE(phrase.empty());
    ASSERT_TRUE(harness.tap("btn_msg_3"));
    // A second tap while the panel slides away sends nothing more.
    harness.tap("btn_msg_3");
    EXPECT_TRUE(closed());
    ASSERT_TRUE(logged(before + 1));
    EXPECT_EQ(chat()->getNewChatLog().strContent, phrase);

    open();
    EXPECT_TRUE(showing("sl_msg")) << "the panel opens on the tab chosen last";
    ASSERT_TRUE(harness.tap("btn_face"));
    ASSERT_TRUE(harness.tap("face_17"));
    EXPECT_TRUE(closed());
    ASSERT_TRUE(logged(before + 2));
    EXPECT_EQ(chat()->getNewChatLog().nKind, ChatKind::Emoticon);
    EXPECT_EQ(chat()->getNewChatLog().strContent, "10017");
    // The emoticon plays over the player's own seat.
    ASSERT_TRUE(showing("face_17"));
    const stage::Vec2 centre = centreOf("face_17");
    EXPECT_NEAR(centre.x, seatCentre(ownChair()).x, 1);
    EXPECT_NEAR(centre.y, seatCentre(ownChair()).y, 1);
    harness.run(0.5);
    shot("chat-emoticon");
    harness.run(1);
    EXPECT_EQ(chat()->getLoggedCount(), before + 2);

    open();
    ASSERT_TRUE(harness.tap("btn_history"));
    const auto* face = dynamic_cast<stage::ImageView*>(history().back()->findByName("img_face"));
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->isVisible());
    EXPECT_EQ(face->picture(), "ui/face/icoList/ico_17.png");
}

TEST_F(TableChat, ThePanelClosesByItsTapOutsideAndTheBackKeyAndAddressesASeatedPlayer)
{
    open();
    harness.tap(OutsideThePanel);
    EXPECT_TRUE(closed());

    open();
    harness.back();
    EXPECT_TRUE(closed());

    open();
    ASSERT_TRUE(harness.tap("btn_chairuser"));
    EXPECT_TRUE(showing("sl_chairuser"));
    shot("chat-players");
    const std::string name = fieldText(CUserManager::instance()->getMeUserData()->szUserName);
    std::string own;
    for (int seat = 1; seat <= MAX_CHAIR && own.empty(); ++seat)
        if (const std::string button = stage::format("btn_user_%d", seat);
            dynamic_cast<stage::Label*>(inPanel(button)->findByName("lab_name"))->text() == name)
            own = button;
    ASSERT_FALSE(own.empty()) << "the player's own seat is in the list";
    ASSERT_TRUE(harness.tap(own));
    ASSERT_TRUE(harness.tap(own));
    EXPECT_EQ(panel()->inputText(), "@" + name + " ") << "a second tap adds nothing";
    harness.back();
    EXPECT_TRUE(closed());

    // A player card's chat button closes the card and opens the panel addressed to that player.
    panel()->setChatContent("");
    openCard(otherChair());
    const std::string other = card()->getUserName();
    ASSERT_TRUE(harness.tap("btn_chat"));
    harness.run(Slide);
    EXPECT_FALSE(card());
    EXPECT_EQ(panel()->getShowState(), 1);
    EXPECT_EQ(panel()->inputText(), "@" + other + " ");
}

TEST_F(TableChat, TheHistoryKeepsFiftyLinesAndLeavesPropsOutAndShowsOnlookers)
{
    const std::size_t rows = historyRows();
    arrive(CUserManager::instance()->getGlobalUserID(), 0, "MAGIC:rose:50", SUB_GF_USER_MAGIC);
    EXPECT_EQ(historyRows(), rows) << "a prop is no line of the history";

    // An onlooker is in no seat and may be in no list: his line still shows, without a name.
    arrive(987654, 0, CChatManager::messageText("hello from the rail"));
    EXPECT_THAT(historyText(), testing::HasSubstr("hello from the rail"));
    harness.run(0.3);
    EXPECT_EQ(text("message"), "hello from the rail");
    EXPECT_NEAR(centreOf("message").x, CPopView::ms_LookOnMessagePoin.x, 2);
    EXPECT_NEAR(centreOf("message").y, CPopView::ms_LookOnMessagePoin.y, 2);

    // What another player sends is read for no more than it holds.
    arrive(987654, 0, "BIAOQ:005:99999");
    arrive(987654, 0, "XIAOX:120:short");
    EXPECT_THAT(historyText(), testing::HasSubstr("|short|"));
    for (int line = 0; line < 60; ++line)
        arrive(987654, 0, CChatManager::messageText(stage::format("line %d", line)));
    EXPECT_EQ(historyRows(), CChatView::MaxHistoryRows);
    const std::string texts = historyText();
    EXPECT_THAT(texts, testing::HasSubstr("|line 59|"));
    EXPECT_THAT(texts, testing::HasSubstr("|line 10|"));
    EXPECT_THAT(texts, testing::Not(testing::HasSubstr("|line 9|")));
    EXPECT_TRUE(faults.empty());
}

}

namespace
{

/// The panel in each language: no ready-made message, button or hint may be cut.
struct ChatPanelLanguage : testing::TestWithParam<const char*>
{
    ChatPanelLanguage()
    {
        stage::files::setAssetFolders({TAVO_ASSETS_DIR});
        stage::setAssetFaultSink([this](std::string_view what) { faults.emplace_back(what); });
        CLanguageTemplate::instance()->init(std::string(GetParam()) + "/language.xml");
        stage::text::setLanguage(GetParam());
        // As the game does: the layouts' keys read the same table.
        stage::setTextProvider([](std::string_view key) -> std::optional<std::string> {
            std::string text = CLanguageTemplate::instance()->getValue(std::string(key));
            return text.empty() ? std::nullopt : std::optional(text);
        });
        scene = new stage::Scene;
        stage::Director::instance().runScene(scene);
    }
    ~ChatPanelLanguage() override
    {
        stage::Director::instance().end();
        stage::setAssetFaultSink({});
        stage::setTextProvider({});
        CLanguageTemplate::release();
    }

    Harness harness;
    stage::Scene* scene = nullptr;
    std::vector<std::string> faults;
};

TEST_P(ChatPanelLanguage, EveryTextFits)
{
    CChatView* panel = CChatView::create();
    ASSERT_TRUE(panel);
    scene->addChild(panel);
    panel->runShow();
    harness.run(0.5);
    std::vector<std::string> names{"lab_bmf_send", "txf_imputMsg"};
    for (int message = 1; message <= CChatView::MessageCount; ++message)
        names.push_back(stage::format("btn_msg_%d", message));
    for (const std::string& name : names)
    {
        stage::Node* node = panel->findByName(name);
        ASSERT_TRUE(node) << name;
        auto* label = dynamic_cast<stage::Label*>(node->findByName("lab_msg"));
        label = label ? label : dynamic_cast<stage::Label*>(node);
        ASSERT_TRUE(label) << name;
        EXPECT_FALSE(label->text().empty() && name != "txf_imputMsg") << name;
        EXPECT_FALSE(label->clipped()) << GetParam() << " " << name << " \"" << label->text() << "\"";
    }
    ASSERT_TRUE(harness.tap("btn_msg"));
    harness.run(0.2);
    EXPECT_TRUE(harness.shot(stage::format("chat-phrases-%s.png", GetParam())));

    // Nothing has been said: the history says so rather than stand empty.
    ASSERT_TRUE(harness.tap("btn_history"));
    harness.run(0.2);
    const auto* hint = dynamic_cast<stage::Label*>(Harness::showing("lab_noHistory"));
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->text().empty());
    EXPECT_FALSE(hint->clipped()) << GetParam() << " \"" << hint->text() << "\"";

    // The panel stands in the corner where a line of the language starts, its outside still closing it.
    const stage::Rect box = panel->findByName("pnl_chat")->screenBox();
    const float window = stage::Director::instance().windowSize().width;
    const bool fromTheRight = std::string_view(GetParam()) == "ar_AE";
    EXPECT_FLOAT_EQ(fromTheRight ? box.origin.x + box.size.width : box.origin.x, fromTheRight ? window : 0);
    harness.tap({fromTheRight ? window - 8 : 8, 240});
    harness.run(0.5);
    EXPECT_EQ(panel->getShowState(), 1) << "a tap on the panel's margin is no tap outside it";
    harness.tap({fromTheRight ? 100.f : window - 100, 320});
    harness.run(0.5);
    EXPECT_EQ(panel->getShowState(), 0);
    EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ChatPanelLanguage,
                         testing::Values("en_US", "fr_FR", "it_IT", "de_DE", "es_ES", "ru_RU", "ko_KR", "ja_JP",
                                         "hu_HU", "pt_PT", "ar_AE", "th_TH"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}
