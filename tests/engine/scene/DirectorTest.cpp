/*
 * Drives the director with a back key, wheel movements, frames of time, notifications and typing,
 * and checks who receives what. The layers append their letters to one string owned by the
 * fixture, so its contents show the order of delivery. The director, main scheduler, notification
 * centre and keyboard are shared instances that outlast a test, so the tests hand back callbacks,
 * observers and focus before their own locals go.
 */
#include "EngineTest.h"

#include "stage/Action.h"
#include "stage/Keyboard.h"
#include "stage/Layer.h"
#include "stage/NotificationCenter.h"

namespace
{

using namespace stage;

/// A layer that writes its letter when the back key or the wheel reaches it.
struct KeyLayer : Layer
{
    KeyLayer(std::string& record, char letter, bool keys = true) : calls(record), name(letter) { setKeysEnabled(keys); }
    void onBackKey() override { calls += name; }
    // Writes the letter and then the direction, with a delta of zero counted as down. Returning
    // false declines the wheel, which then goes on to the next node underneath.
    bool onWheel(Vec2, Vec2 delta) override
    {
        calls += std::string{name, delta.y > 0 ? '^' : 'v'};
        return scrolls;
    }
    std::string& calls;
    char name;
    bool scrolls = true;
};

struct Directing : EngineTest
{
    // This body runs before the members are destroyed, so the layers are let go while the string
    // they refer to still exists.
    ~Directing() override { Director::instance().end(); }
    std::string calls;
};

TEST_F(Directing, TheBackKeyGoesToTheTopmostVisibleLayerWithItsKeysOn)
{
    auto* lobby = create<KeyLayer>(calls, 'l');
    auto* dialogs = create<KeyLayer>(calls, 'd', false);
    auto* dialog = create<KeyLayer>(calls, 'x');
    auto* inDialog = create<KeyLayer>(calls, 'i');
    dialog->addChild(inDialog);
    dialogs->addChild(dialog);
    // Both have z-order 0, so the one added later, dialogs, is on top and is searched first. Its
    // own keys are off, yet its children are still asked.
    scene->addChild(lobby, 0);
    scene->addChild(dialogs, 0);

    harness.back();
    EXPECT_EQ(calls, "i") << "a node's children are searched before the node";
    inDialog->setKeysEnabled(false);
    harness.back();
    EXPECT_EQ(calls, "ix");
    dialogs->setVisible(false);
    harness.back();
    EXPECT_EQ(calls, "ixl") << "a hidden subtree is passed by";
    lobby->setKeysEnabled(false);
    harness.back();
    EXPECT_EQ(calls, "ixl");
    Director::instance().deliverMenuKey();
    EXPECT_EQ(calls, "ixl") << "the menu key reaches no layer";
}

TEST_F(Directing, TheWheelScrollsTheTopmostNodeUnderThePointerThatTakesIt)
{
    auto* below = create<KeyLayer>(calls, 'b');
    auto* above = create<KeyLayer>(calls, 'a');
    above->setContentSize({100, 100});
    scene->addChild(below);
    scene->addChild(above);
    Director::instance().deliverWheel({50, 50}, {0, 40});
    // This point lies outside the 100 by 100 of the upper layer, so the lower one gets it and
    // writes "bv".
    Director::instance().deliverWheel({500, 500}, {0, -40});
    EXPECT_EQ(calls, "a^bv");
    // The upper layer still writes "a^" but declines, so the same movement also reaches the lower
    // one, which adds "b^".
    above->scrolls = false;
    Director::instance().deliverWheel({50, 50}, {0, 40});
    EXPECT_EQ(calls, "a^bva^b^");
}

TEST_F(Directing, DrawsAgainOnlyAfterAChange)
{
    Node* node = create<Node>();
    scene->addChild(node);
    harness.shot();
    harness.run(0.5);
    EXPECT_FALSE(Director::instance().needsRedraw());
    node->setPosition({1, 1});
    EXPECT_TRUE(Director::instance().needsRedraw());
    harness.shot();
    // Only half of the one-second delay passes before the check, so the sequence is still waiting.
    node->runAction(sequence({delay(1), call([] {})}));
    harness.run(0.5);
    EXPECT_FALSE(Director::instance().needsRedraw()) << "waiting draws nothing";
    Node* outside = create<Node>();
    outside->setPosition({5, 5});
    EXPECT_FALSE(Director::instance().needsRedraw()) << "a node that is not on the screen changes nothing there";
}

TEST_F(Directing, StopsGameTimeWhileNotAnimating)
{
    int calls = 0;
    Scheduler::main().schedule("tick", {}, [&](float) { ++calls; });
    Director::instance().stopAnimation();
    harness.run(1);
    EXPECT_EQ(calls, 0);
    Director::instance().startAnimation();
    // A tenth of a second gives three calls; the second spent stopped is not made up for.
    harness.run(0.1);
    EXPECT_EQ(calls, 3);
    // The callback refers to a local counter, so it must be off the shared scheduler before the
    // test returns.
    Scheduler::main().unscheduleAll();
}

TEST_F(Directing, NotificationsReachTheirObserversWhoMayLeaveDuringAPost)
{
    auto& centre = NotificationCenter::instance();
    int a = 0, b = 0;
    const char first = 0, second = 0;
    centre.addObserver(&first, "GameViewHasEnter", [&](Object*) {
        ++a;
        // The second observer was added later and has not been called yet when this removes it,
        // under both names.
        centre.removeAllObservers(&second);
    });
    centre.addObserver(&second, "GameViewHasEnter", [&](Object*) { ++b; });
    centre.addObserver(&second, "GameViewEnterFailed", [&](Object*) { ++b; });
    centre.post("GameViewHasEnter");
    centre.post("GameViewEnterFailed");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "one removed during a post is not called afterwards";
    centre.removeObserver(&first, "GameViewHasEnter");
    centre.post("GameViewHasEnter");
    EXPECT_EQ(a, 1);
}

TEST_F(Directing, TypingGoesToTheReceiverThatHasTheKeyboard)
{
    struct Field : TextReceiver
    {
        void insertText(std::string_view more) override { text += more; }
        void deleteBackward() override
        {
            if (!text.empty())
                text.pop_back();
        }
        void keyboardLost() override { lost = true; }
        std::string text;
        bool lost = false;
    };
    Field name, chat;
    Keyboard::instance().setFocus(&name);
    harness.type("Ann");
    Keyboard::instance().backspace();
    Keyboard::instance().setFocus(&chat);
    harness.type("hi");
    EXPECT_EQ(name.text, "An");
    EXPECT_TRUE(name.lost);
    EXPECT_EQ(chat.text, "hi");
    // The keyboard holds a pointer to a local, so the focus is cleared before the fields go out of
    // scope.
    Keyboard::instance().setFocus(nullptr);
}

}
