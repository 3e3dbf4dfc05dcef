// The 28 emoticon animations and the two chat bubbles over the felt, as a seat shows them: each must play its
// animation within the time that it is left on the table, with its face shown in the middle of it and its picture as
// sharp as it is shown largest, and a bubble must hold the longest message without cutting it. The pictures are kept
// for looking at.
#include "LayoutLook.h"

#include "LogicLayer/ChatManager/ChatManager.h"

#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/TextureCache.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{

/// An emoticon is taken off the table this long after it starts.
constexpr float EmoticonShown = 1.5f;
/// How far a picture may go past the pixels that it is shown at, for the rounding of the build.
constexpr float SpareShare = 1.05f;

struct ChatLook : LayoutLook
{
    ChatLook()
    {
        if (stage::Widget* felt = stage::loadLayout("ui/04_gameTable.ExportJson"))
            layer->addChild(felt);
    }

    stage::Widget* add(std::string_view layout, stage::Vec2 at)
    {
        stage::Widget* root = load(layout);
        if (!root)
            return nullptr;
        root->setAnchorPoint({0, 0});
        root->setPosition(at);
        layer->addChild(root, 10);
        return root;
    }
};

TEST_F(ChatLook, EveryEmoticonPlaysItsFaceWithinTheTimeItIsShown)
{
    std::vector<stage::Widget*> faces;
    for (int face = 1; face <= CChatManager::EmoticonCount; ++face)
    {
        const stage::Vec2 at{48 + 150.0f * static_cast<float>((face - 1) % 7), 460 - 140.0f * ((face - 1) / 7)};
        stage::Widget* emoticon = add(stage::format("ui/face/animationList/05_chat_%d.ExportJson", face), at);
        ASSERT_TRUE(emoticon);
        stage::LayoutAnimation* animation = emoticon->animation("Animation0");
        ASSERT_TRUE(animation) << face;
        EXPECT_FALSE(animation->loops()) << face;
        EXPECT_LE(animation->duration(), EmoticonShown) << face;
        EXPECT_GE(animation->duration(), 1.0f) << face << " is too short to be seen";
        animation->play();
        faces.push_back(emoticon);
    }
    // The face's largest width on the screen, in units, while it plays.
    std::map<stage::Widget*, float> largest;
    const auto play = [&](double seconds) {
        for (double played = 0; played < seconds; played += Harness::Frame)
        {
            harness.frame();
            for (stage::Widget* emoticon : faces)
                if (const stage::Node* face = emoticon->findByName("face"))
                    largest[emoticon] = std::max(largest[emoticon], face->scaleX() * face->contentSize().width);
        }
    };
    play(0.65);
    for (stage::Widget* emoticon : faces)
    {
        stage::Node* face = emoticon->findByName("face");
        ASSERT_TRUE(face);
        EXPECT_GT(face->displayedOpacity(), 0.9f) << emoticon->name();
        // Shown at seat size: about a hundred units across.
        EXPECT_GT(face->scaleX(), 0.4f) << emoticon->name();
    }
    EXPECT_TRUE(harness.shot("chat-emoticons.png"));
    play(EmoticonShown);
    for (stage::Widget* emoticon : faces)
        EXPECT_LT(emoticon->findByName("face")->displayedOpacity(), 0.05f) << emoticon->name() << " has gone";
    // On this window of one pixel a unit, and on one of two, as the pictures of each density are built for.
    for (const float perUnit : {1.0f, 2.0f})
    {
        stage::Director::instance().setDesignSize(stage::Director::DefaultDesignSize * (1 / perUnit));
        ASSERT_EQ(stage::Director::instance().pixelsPerUnit(), perUnit);
        // The pictures loaded before come again at this density in the background.
        stage::TextureCache::instance().matchDensity();
        stage::TextureCache::instance().waitForLoads();
        harness.frame();
        for (stage::Widget* emoticon : faces)
        {
            const stage::Ref<stage::Texture> picture =
                stage::TextureCache::instance().load(emoticon->findByName("face")->picture());
            ASSERT_TRUE(picture) << emoticon->name();
            const float shown = std::round(largest[emoticon] * perUnit);
            EXPECT_GE(static_cast<float>(picture->pixelWidth()), shown)
                << emoticon->name() << " is blurred where largest at " << perUnit;
            EXPECT_LE(static_cast<float>(picture->pixelWidth()), shown * SpareShare)
                << emoticon->name() << " has pixels that are never shown at " << perUnit;
        }
    }
    stage::Director::instance().setDesignSize(stage::Director::DefaultDesignSize);
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(ChatLook, TheBubblesHoldTheLongestMessage)
{
    std::string words;
    while (words.size() < 200)
        words += "Who raises on a board like that? ";
    const std::string longest = CChatManager::parse(CChatManager::messageText(words)).content;
    struct Case
    {
        const char* layout;
        const char* show;
        stage::Vec2 at;
        std::string text;
        float fontSize;
    };
    for (const Case& c : {Case{"ui/chat_message_1.json", "show", {150, 200}, "Nice hand!", 20},
                          Case{"ui/chat_message_1.json", "show", {600, 200}, longest, 15},
                          Case{"ui/chatCommonMessage_1.json", "loading", {330, 553}, "Hello from the rail", 20}})
    {
        stage::Widget* bubble = add(c.layout, c.at);
        ASSERT_TRUE(bubble);
        auto* message = dynamic_cast<stage::Label*>(bubble->findByName("message"));
        ASSERT_TRUE(message) << c.layout;
        message->setFontSize(c.fontSize);
        message->setText(c.text);
        message->setVisible(true);
        ASSERT_TRUE(bubble->animation(c.show));
        ASSERT_TRUE(bubble->animation("hide"));
        bubble->animation(c.show)->play();
        harness.run(0.5);
        EXPECT_FALSE(message->clipped()) << c.layout << " " << c.text;
    }
    EXPECT_TRUE(harness.shot("chat-bubbles.png"));
    EXPECT_THAT(faults, testing::IsEmpty());
}

}
