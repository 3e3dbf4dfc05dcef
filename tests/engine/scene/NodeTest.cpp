/*
 * Checks the node tree: draw order, lookup, coordinate conversion, entering and leaving the scene,
 * and schedules that run only while a node is in it. Probes append "+" or "-" and their letter to
 * the fixture's string, which makes the order of enter and exit calls readable as text. The
 * harness advances time frame by frame, and 0.1 seconds comes to three steps of a schedule.
 * Several tests change the tree from inside callbacks, where a node may go while the engine is
 * still walking over it.
 */
#include "EngineTest.h"

#include "stage/Action.h"
#include "stage/Layer.h"
#include "stage/Scheduler.h"

namespace
{

using namespace stage;

struct Nodes : EngineTest
{
    // The scene goes before the record that its probes write to.
    ~Nodes() override { Director::instance().end(); }
    std::string calls;
};

/// A node that writes when it enters and leaves, and may do something more then.
struct Probe : Node
{
    Probe(std::string& record, char letter) : calls(record), name(letter) {}
    void onEnter() override
    {
        // The base class goes first and enters the children, so a child writes before its parent:
        // "+c+p".
        Node::onEnter();
        calls += '+';
        calls += name;
        if (entering)
            entering();
    }
    void onExit() override
    {
        // The record and the hook come before the base class takes the children out, so a parent
        // writes before its child: "-p-c".
        calls += '-';
        calls += name;
        if (leaving)
            leaving();
        Node::onExit();
    }
    std::string& calls;
    char name;
    std::function<void()> entering, leaving;
};

TEST_F(Nodes, KeepTheOrderOfAdditionAmongEqualZOrders)
{
    for (const auto [z, letter] : {std::pair(1, 'a'), {0, 'b'}, {1, 'c'}, {-1, 'd'}, {0, 'e'}})
        scene->addChild(create<Probe>(calls, letter), z);
    std::string drawn;
    for (const auto& child : scene->children())
        drawn += static_cast<Probe&>(*child).name;
    // By z-order: d at -1, then b and e at 0, then a and c at 1, with equals in the order they
    // were added.
    EXPECT_EQ(drawn, "dbeac");
    // Raising d from -1 to 2 moves it past a and c, from the front of the list to the back.
    scene->children()[0]->setZOrder(2);
    EXPECT_EQ(static_cast<Probe&>(*scene->children().back()).name, 'd');
}

TEST_F(Nodes, KeepWhatTheGameGivesThemAndFindTheirChildrenByTagAndName)
{
    Node* cell = create<Node>();
    Node* button = create<Node>();
    button->setName("button");
    cell->addChild(button, 0, 3007);
    scene->addChild(cell);
    int goods = 7;
    button->setUserData(&goods);
    // The value is stored as a std::any holding an int*, and the cast must name exactly that type.
    // The search from the scene finds the button through the cell, while childByTag is asked of
    // the direct parent.
    EXPECT_EQ(*std::any_cast<int*>(scene->findByName("button")->userData()), 7);
    EXPECT_EQ(cell->childByTag(3007), button);
    button->setUserData({});
    EXPECT_FALSE(button->userData().has_value());
    cell->removeChildByTag(3007);
    EXPECT_EQ(scene->findByName("button"), nullptr);
}

TEST_F(Nodes, ConvertBetweenTheirSpaceAndTheWorldThroughScaleRotationAndAnchors)
{
    Node* parent = create<Node>();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition({500, 300});
    parent->setScale(2);
    parent->setRotation(90);
    Node* child = create<Node>();
    child->setPosition({10, 0});
    parent->addChild(child);
    scene->addChild(parent);

    // The parent's lower left corner lies 200 left and 100 below its centre, before turning clockwise.
    const Vec2 corner = parent->convertToWorldSpace({0, 0});
    // The corner is (-100, -50) from the anchor, and (-200, -100) after scaling by 2. A clockwise
    // quarter turn takes (x, y) to (y, -x), giving (-100, 200), which is then added to (500, 300).
    EXPECT_NEAR(corner.x, 500 - 100, 1e-3);
    EXPECT_NEAR(corner.y, 300 + 200, 1e-3);
    const Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-3);
    EXPECT_NEAR(back.y, 4, 1e-3);

    parent->setRotation(0);
    parent->setChildrenFromAnchor(true);
    // The child's 10 units become 20 at scale 2 and count from the anchor at (500, 300). Counted
    // from the corner at (300, 200), they would give (320, 200).
    EXPECT_EQ(child->convertToWorldSpace({}), Vec2(520, 300)) << "a widget's children are placed from its anchor";
}

TEST_F(Nodes, LayersArePlacedByTheirCornerAndScaleAboutTheirCentre)
{
    Layer* layer = create<Layer>();
    layer->setContentSize({100, 50});
    layer->setPosition({10, 20});
    scene->addChild(layer);
    EXPECT_EQ(layer->convertToWorldSpace({}), Vec2(10, 20));
    layer->setScale(0.5f);
    // The centre stays at (60, 45), and the half-size layer reaches 25 and 12.5 from it, so its
    // corner moves to (35, 32.5).
    EXPECT_EQ(layer->convertToWorldSpace({}), Vec2(35, 32.5f));
    EXPECT_EQ(layer->convertToWorldSpace({50, 25}), Vec2(60, 45));
}

TEST_F(Nodes, EnterAndLeaveWithTheirChildrenAndRunOnlyWhileInTheScene)
{
    // The test's own reference keeps the node alive while it is out of the scene, so that it can
    // be added again.
    Ref<Probe> parent = makeRef<Probe>(calls, 'p');
    parent->addChild(create<Probe>(calls, 'c'));
    int ticks = 0;
    parent->scheduler().schedule("count", {}, [&](float) { ++ticks; });

    harness.run(0.1);
    EXPECT_EQ(ticks, 0) << "nothing runs outside the scene";
    scene->addChild(parent);
    harness.run(0.1);
    EXPECT_EQ(ticks, 3);
    parent->removeFromParent(false);
    harness.run(0.1);
    EXPECT_EQ(ticks, 3);
    scene->addChild(parent);
    harness.run(0.1);
    EXPECT_EQ(ticks, 6) << "without cleanup the schedule goes on where it was";
    // No frame runs between leaving and returning. Were the node then stepped twice a frame, the
    // count would reach 12.
    parent->removeFromParent(false);
    scene->addChild(parent);
    harness.run(0.1);
    EXPECT_EQ(ticks, 9) << "leaving and coming back between two frames, it is stepped once a frame";
    EXPECT_EQ(calls, "+c+p-p-c+c+p-p-c+c+p");
}

TEST_F(Nodes, MayRemoveThemselvesOrOthersFromInsideAnyCallback)
{
    Probe* a = create<Probe>(calls, 'a');
    Probe* b = create<Probe>(calls, 'b');
    Probe* c = create<Probe>(calls, 'c');
    for (Node* node : {a, b, c})
        scene->addChild(node);

    // An action of a removes a and b; b's schedule must then not run, and nothing may be used after it has gone.
    bool bRan = false;
    b->scheduler().schedule("late", {}, [&](float) { bRan = true; });
    a->runAction(call([&] {
        a->removeFromParent();
        b->removeFromParent();
    }));
    // c leaves from inside its own exit, and removes its parent's other children there.
    c->leaving = [&] { scene->removeAllChildren(); };
    harness.frame();
    EXPECT_FALSE(bRan);
    EXPECT_EQ(scene->children().size(), 1u);
    Node* d = create<Node>();
    scene->addChild(d);
    // Removing the children makes c exit, and its hook asks for the same removal again from
    // within. The record must still show "-c" once; d is a plain node and writes nothing.
    d->scheduler().scheduleOnce("go", 0, [&] { scene->removeAllChildren(); });
    harness.run(0.2);
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(calls, "+a+b+c-a-b-c");

    // A node that takes itself out before it has fully entered is gone at the end of the frame, and nothing steps it
    // after that.
    struct Brief : Node
    {
        void onEnter() override
        {
            removeFromParent();
            Node::onEnter();
        }
    };
    Brief* brief = create<Brief>();
    brief->scheduler().schedule("tick", {}, [](float) {});
    scene->addChild(brief);
    harness.run(0.2);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(Nodes, AskOnceWhileAOneShotIsPendingAndItRunsOnce)
{
    Node* node = create<Node>();
    scene->addChild(node);
    int calls = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Asked for at 0, 0.2 and 0.4 seconds, each time before the first request falls due at
        // 0.5. If each request were queued, the count would end at 3.
        node->scheduler().scheduleOnce("settle", 0.5f, [&] { ++calls; });
        harness.run(0.2);
    }
    harness.run(1);
    EXPECT_EQ(calls, 1);
    node->scheduler().scheduleOnce("settle", 0.5f, [&] { ++calls; });
    harness.run(0.5);
    EXPECT_EQ(calls, 2) << "once it ran, it may be asked for again";
}

}
