/*
 * Runs actions on one node for set stretches of game time and checks where they leave it. The
 * fixture puts the node in the scene, runAction starts an action, and harness.run moves time on in
 * frames of 1/30 s. End values are mostly compared exactly, while values on the way get a small
 * tolerance.
 */
#include "EngineTest.h"

#include "stage/Action.h"

namespace
{

using namespace stage;

struct Actions : EngineTest
{
    Actions() { scene->addChild(node); }
    Node* node = create<Node>();
};

TEST_F(Actions, EndExactlyWhereTheySayAfterTheirTime)
{
    node->setPosition({10, 10});
    node->runAction(moveTo(1, {110, 60}));
    harness.run(0.5);
    // Half of the way from 10 to 110 is 10 + 50 = 60.
    EXPECT_NEAR(node->position().x, 60, 0.01);
    harness.run(0.5);
    EXPECT_EQ(node->position(), Vec2(110, 60));
    EXPECT_EQ(node->runningActionCount(), 0u);

    // The four run side by side for the same 0.3 s. BackOut goes past its goal on the way, yet x
    // must end at exactly 110 - 10 = 100.
    node->runAction(
        spawn({scaleTo(0.3f, 2), fadeOut(0.3f), rotateBy(0.3f, 90), eased(Easing::BackOut, moveBy(0.3f, {-10, 0}))}));
    harness.run(0.3);
    EXPECT_EQ(node->scale(), 2);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_EQ(node->position(), Vec2(100, 60));
}

TEST_F(Actions, RunInSequenceEachFromWhereTheOneBeforeLeftTheNode)
{
    std::string steps;
    // The moves are relative, so the second starts from (10, 0) and ends at (10, 10). The hide and
    // the last call take no time and belong to the frame in which that move ends.
    node->runAction(sequence({moveBy(0.2f, {10, 0}), call([&] { steps += 'a'; }), moveBy(0.2f, {0, 10}), hide(),
                              call([&] { steps += 'b'; })}));
    harness.run(0.2);
    EXPECT_EQ(steps, "a") << "an instant right after a move runs in the frame the move ends";
    harness.run(0.2);
    EXPECT_EQ(node->position(), Vec2(10, 10));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(steps, "ab");
}

TEST_F(Actions, RepeatAndBlinkEndAsTheyBegan)
{
    node->runAction(repeat(sequence({moveBy(0.1f, {1, 0}), moveBy(0.1f, {-1, 0})}), 2));
    node->runAction(blink(0.5f, 3));
    // One round of the repeat takes 0.1 + 0.1 s, so the node is back at its start here with a
    // second round to go.
    harness.run(0.2);
    EXPECT_NEAR(node->position().x, 0, 1e-4);
    harness.run(0.3);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_TRUE(node->isVisible());

    int calls = 0;
    node->runAction(repeatForever(sequence({delay(0.1f), call([&] { ++calls; })})));
    harness.run(1);
    // A delay of 0.1 s is 3 frames, so 30 frames hold 10 rounds. Losing a frame at each restart
    // would leave 7.
    EXPECT_EQ(calls, 10);
}

TEST_F(Actions, StopByTagAndMayStopThemselvesOrRemoveTheirNode)
{
    node->runAction(moveBy(1, {100, 0}))->setTag(200);
    harness.run(0.5);
    node->stopActionByTag(200);
    harness.run(1);
    EXPECT_NEAR(node->position().x, 50, 0.01);
    EXPECT_EQ(node->actionByTag(200), nullptr);

    bool after = false;
    // The first call removes the node that is running the sequence, so the sequence must cope with
    // being stopped from within its own step.
    node->runAction(sequence({call([&] { node->removeFromParent(); }), call([&] { after = true; })}));
    harness.frame();
    EXPECT_FALSE(after) << "cleanup stops the rest of the sequence";
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(Actions, SplinesPassThroughTheirPoints)
{
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}};
    node->runAction(splineTo(1, points));
    harness.run(0.5);
    EXPECT_NEAR(node->position().x, 100, 0.01);
    EXPECT_NEAR(node->position().y, 0, 0.01);
    harness.run(0.5);
    EXPECT_EQ(node->position(), Vec2(100, 100));
}

TEST_F(Actions, ACardFlipIsEdgeOnHalfWayAndEndsReadable)
{
    // Without a size the node's box would have no width, and the edge-on check would prove
    // nothing.
    node->setContentSize({20, 10});
    node->runAction(flip(0.4f, 0, 180));
    harness.run(0.2);
    EXPECT_NEAR(node->screenBox().size.width, 0, 0.01);
    harness.run(0.2);
    // A plain half turn would give a horizontal scale of -1, a mirrored face; the flip must end
    // near 1 instead.
    const Transform t = node->nodeToWorldTransform();
    EXPECT_GT(t.a, 0.999) << "the face is not mirrored";
    EXPECT_NEAR(node->screenBox().size.width, 20, 0.01);

    // The store's cards turn a quarter each way: from 270 through 90 more also ends face on.
    node->runAction(flip(0.2f, 270, 90));
    harness.run(0.2);
    EXPECT_GT(node->nodeToWorldTransform().a, 0.999);
}

TEST_F(Actions, EasingsStartAtNoneAndEndAtAll)
{
    for (const auto easing : {Easing::Linear, Easing::In, Easing::Out, Easing::InOut, Easing::ExpoIn, Easing::ExpoOut,
                              Easing::BackOut, Easing::BounceOut})
    {
        EXPECT_NEAR(ease(easing, 0), 0, 1e-3);
        EXPECT_NEAR(ease(easing, 1), 1, 1e-3);
    }
    EXPECT_GT(ease(Easing::BackOut, 0.7f), 1) << "back out overshoots";
    EXPECT_EQ(easingNamed("bounceOut"), Easing::BounceOut);
    EXPECT_EQ(easingNamed("wobble"), std::nullopt);
}

}
