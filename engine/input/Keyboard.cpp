/*
 * Sends typed text and backspaces to the one receiver that has the focus, or nowhere while none
 * has it.
 */
#include "stage/Keyboard.h"

#include <utility>

namespace stage
{

TextReceiver::~TextReceiver()
{
    Keyboard::instance().release(this);
}

Keyboard& Keyboard::instance()
{
    static auto* keyboard = new Keyboard;
    return *keyboard;
}

void Keyboard::setFocus(TextReceiver* receiver)
{
    if (receiver == m_focus)
        return;
    // The focus changes first, so keyboardLost already sees the new receiver.
    if (TextReceiver* old = std::exchange(m_focus, receiver))
        old->keyboardLost();
}

void Keyboard::release(TextReceiver* receiver)
{
    if (receiver && receiver == m_focus)
        m_focus = nullptr;
}

void Keyboard::type(std::string_view text)
{
    if (m_focus && !text.empty())
        m_focus->insertText(text);
}

void Keyboard::backspace()
{
    if (m_focus)
        m_focus->deleteBackward();
}

}
