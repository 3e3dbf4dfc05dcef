// The keyboard's typing goes to one receiver at a time, such as the text field being edited.
#pragma once

#include <string_view>

namespace stage
{

class TextReceiver
{
public:
    virtual ~TextReceiver();
    virtual void insertText(std::string_view text) = 0;
    virtual void deleteBackward() {}
    /// Typing goes elsewhere from now on.
    virtual void keyboardLost() {}
};

class Keyboard
{
public:
    static Keyboard& instance();

    /// Null gives the keyboard to nobody; the one that had it is told.
    void setFocus(TextReceiver* receiver);
    TextReceiver* focus() const { return m_focus; }
    /// Gives up the keyboard, if this receiver has it; a receiver calls this as it goes.
    void release(TextReceiver* receiver);

    void type(std::string_view text);
    void backspace();

private:
    TextReceiver* m_focus = nullptr;
};

}
