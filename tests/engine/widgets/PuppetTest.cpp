/*
 * Writes a small part animation to a file, registers it with stage::Puppet and checks how a puppet
 * made from it plays, loops and ends. The fixture's listener turns movement events into short
 * strings in heard, and the tests compare these after running the harness for a set time. The file
 * must be registered before a puppet can be created by its name, so the constructor does both
 * steps.
 */
#include "engine/widgets/WidgetTest.h"

#include "stage/Puppet.h"

#include <gmock/gmock.h>

namespace
{

using stage::MovementEvent;
using testing::ElementsAre;

struct Puppets : WidgetTest
{
    Puppets()
    {
        writeFile("ui/puppets/Spinner.ExportJson", R"({ "children": [
            { "kind": "image", "name": "ring", "picture": "ui/common/knob.png" } ],
          "animations": {
            "appear": { "tracks": { "ring": { "opacity": [[0, 0], [0.5, 255]] } } },
            "spin": { "loop": true, "tracks": { "ring": { "rotation": [[0, 0], [1, 360]] } } } } })");
        // Makes the file known as "Spinner", the name that create() asks for.
        stage::Puppet::addFile("ui/puppets/Spinner.ExportJson");
    }

    // Hands back null when creation fails, so tests assert on it first. A puppet that was made
    // listens from the start and is on the scene, where frames reach it.
    stage::Puppet* puppet()
    {
        stage::Puppet* made = stage::Puppet::create("Spinner");
        if (made)
        {
            made->setListener([this](stage::Puppet&, MovementEvent event, const std::string& movement) {
                // The event's number picks the letter, so "ECL" must follow the order of
                // MovementEvent. A completed "appear" is heard as "appearC".
                heard.push_back(movement + "ECL"[static_cast<int>(event)]);
            });
            scene->addChild(made);
        }
        return made;
    }

    std::vector<std::string> heard;
};

TEST_F(Puppets, PlayTheirFirstMovementAndTellWhenItCompletes)
{
    stage::Puppet* spinner = puppet();
    ASSERT_TRUE(spinner);
    EXPECT_THAT(spinner->movements(), ElementsAre("appear", "spin"));
    spinner->playFirst();
    // "appear" lasts 0.5 s: it is still playing at 0.4 s and over at 0.6 s.
    harness.run(0.4);
    EXPECT_THAT(heard, ElementsAre("appearE"));
    EXPECT_TRUE(spinner->isPlaying());
    harness.run(0.2);
    EXPECT_THAT(heard, ElementsAre("appearE", "appearC"));
    EXPECT_FALSE(spinner->isPlaying());
}

TEST_F(Puppets, RunFasterAtAHigherSpeedAndComeRoundWhenTheyLoop)
{
    stage::Puppet* spinner = puppet();
    ASSERT_TRUE(spinner);
    // Double speed halves the time: "appear" ends after 0.25 s, and a round of "spin" takes 0.5 s,
    // so 1.1 s hold two rounds.
    spinner->setSpeed(2);
    spinner->play("appear");
    harness.run(0.3);
    EXPECT_THAT(heard, ElementsAre("appearE", "appearC"));

    heard.clear();
    spinner->play("spin");
    harness.run(1.1);
    EXPECT_THAT(heard, ElementsAre("spinE", "spinL", "spinL"));
    // A listener may take the puppet away when it hears the end.
    spinner->setListener([](stage::Puppet& self, MovementEvent event, const std::string&) {
        if (event == MovementEvent::Completed)
            self.removeFromParent();
    });
    spinner->play("spin", false);
    harness.run(1);
    // The widget layer from the fixture is the one child left.
    EXPECT_EQ(scene->children().size(), 1u);
}

TEST_F(Puppets, ThatAreUnknownAreReported)
{
    faultsExpected = true;
    EXPECT_EQ(stage::Puppet::create("Nobody"), nullptr);
    EXPECT_THAT(faults, ElementsAre(R"(no part animation "Nobody" is known)"));
}

}
