/*
 * Checks the text field through real taps and keys: taking and giving back the keyboard, the limit
 * on input, password stars, and text set by code. The fixture places one field in the dialog
 * layer, and focus() must come before typing, since keys go to whatever has the keyboard. The
 * tests compare text(), what is shown, with getInputText(), what was entered, because the two
 * differ for placeholders and passwords.
 */
#include "UILayer/Common/HTextField.h"
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Keyboard.h>

namespace
{

struct TextInput : GameScreen
{
    TextInput()
    {
        launch();
        // Whatever the screen below has stays out of reach.
        ViewRecipe::addTapCatcher(*ui().getDialogLayer(), 0, 0, {});
        field = CHTextField::textFieldWithPlaceHolder("Your name", "Inter", 20);
        field->setPosition(at);
        ui().getDialogLayer()->addChild(field);
        harness.run(0.1);
    }

    /// On the field's frame, a little right of its left end.
    void focus() { harness.tap(at + stage::Vec2{20, 0}); }
    bool hasKeyboard() const { return stage::Keyboard::instance().focus() == field; }

    const stage::Vec2 at{400, 320};
    CHTextField* field = nullptr;
};

TEST_F(TextInput, ATapOnTheFrameTakesTheKeyboardAndATapElsewhereGivesItBack)
{
    EXPECT_EQ(field->text(), "Your name");
    focus();
    EXPECT_TRUE(hasKeyboard());
    EXPECT_EQ(field->text(), "");
    harness.type("Ann");
    EXPECT_EQ(field->text(), "Ann");

    // Past the frame's width of 200 units.
    harness.tap(at + stage::Vec2{260, 0});
    EXPECT_FALSE(hasKeyboard());
    harness.type("x");
    EXPECT_EQ(field->getInputText(), "Ann");

    // Each pass deletes one character and the loop ends when none is left; the placeholder comes
    // back once the empty field also loses the keyboard.
    while (!field->getInputText().empty())
    {
        focus();
        stage::Keyboard::instance().backspace();
    }
    harness.tap({900, 100});
    EXPECT_EQ(field->text(), "Your name");
}

TEST_F(TextInput, TakesItsMaximumOfCharactersAndNoMore)
{
    focus();
    // One key more than the 30 that the field takes unless told otherwise.
    for (int i = 0; i < 31; ++i)
        harness.type("a");
    EXPECT_EQ(field->getInputText(), std::string(30, 'a'));

    // With 30 taken and room for 32, b and c fit and d is refused.
    field->setMaxInputWidth(32);
    // Several characters at once count one by one.
    harness.type("bcd");
    EXPECT_EQ(field->getInputText(), std::string(30, 'a') + "bc");
}

TEST_F(TextInput, PasswordModeShowsAStarACharacterAndDeletesWholeCharacters)
{
    field->setPassword(true);
    focus();
    harness.type("p");
    harness.type("é");
    harness.type("漢");
    EXPECT_EQ(field->text(), "***");
    EXPECT_EQ(field->getInputText(), "pé漢");
    EXPECT_TRUE(field->isChinese());
    // Neither the 3 characters nor their 1 + 2 + 3 = 6 UTF-8 bytes: the width is a count of its
    // own.
    EXPECT_EQ(field->getInputWidth(), 5);

    stage::Keyboard::instance().backspace();
    harness.frame();
    EXPECT_EQ(field->text(), "**");
    EXPECT_EQ(field->getInputText(), "pé");
    stage::Keyboard::instance().backspace();
    stage::Keyboard::instance().backspace();
    // Two characters were left, so this third backspace meets an empty field and must change
    // nothing.
    stage::Keyboard::instance().backspace();
    EXPECT_EQ(field->getInputText(), "");
    EXPECT_FALSE(field->isChinese());
    EXPECT_EQ(field->getInputWidth(), 0);
}

TEST_F(TextInput, ALineFeedIsRefusedAndSetTextIsNotCounted)
{
    focus();
    // The line feed comes first, and the hello behind it is refused along with it.
    harness.type("\nhello");
    EXPECT_EQ(field->getInputText(), "");
    field->setInputText("ab");
    // Text set by code is not shown until the next key: typing c then shows abc.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->getInputWidth(), 0);
    harness.type("c");
    EXPECT_EQ(field->text(), "abc");
    stage::Keyboard::instance().backspace();
    // The second backspace goes past the typed c into the set text and takes its b.
    stage::Keyboard::instance().backspace();
    EXPECT_EQ(field->getInputText(), "a");
}

}
