/*
 * Turns a label into an editable field with a blinking caret, a placeholder and a limit on its
 * length. A click takes the keyboard focus; insertText() and deleteBackward() then edit a copy of
 * the text, store it and call the change listener. Lengths count UTF-8 characters, and text is cut
 * only where a character starts. The placeholder works by overriding what the label shows, so
 * text() stays empty meanwhile.
 */
#include "stage/TextField.h"

#include "stage/Renderer.h"

namespace stage
{
namespace
{

constexpr std::string_view Blink = "caret";
constexpr float BlinkSeconds = 0.5f;
constexpr float CaretWidth = 2;
// Of the font size.
constexpr float CaretHeight = 1.2f;

/// Characters, not bytes: a byte that continues a UTF-8 sequence does not start one.
bool startsCharacter(char byte)
{
    // Continuation bytes run from 0x80 to 0xBF. The two bytes C3 A9 of one accented letter thus
    // count once, for C3.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::ranges::count_if(text, startsCharacter));
}

/// The bytes of the first `characters` characters.
std::string_view firstCharacters(std::string_view text, std::size_t characters)
{
    // The cut falls at the start of the first character beyond the limit, which keeps all bytes of
    // the last one allowed. For the bytes 61 C3 A9 62 and a limit of 2, it returns the first
    // three.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (startsCharacter(text[i]) && seen++ == characters)
            return text.substr(0, i);
    return text;
}

}

TextField::TextField()
{
    setTouchable(true);
    text::Style style = this->style();
    style.align = text::Align::Left;
    setStyle(style);
}

TextField::~TextField()
{
    // takeKeyboard() handed the keyboard a pointer to this field, which must not outlive it.
    Keyboard::instance().release(this);
}

void TextField::setPlaceholderKey(std::string_view key)
{
    setPlaceholder(textOfKey(key));
}

void TextField::setPlaceholder(std::string_view text)
{
    m_placeholder = text;
    relayout();
}

void TextField::setPlaceholderColor(Color3 color)
{
    m_placeholderColor = color;
    relayout();
}

void TextField::setMaxLength(int characters)
{
    m_maxLength = std::max(characters, 0);
    // Text already too long is cut at once, without a call to the change listener.
    if (m_maxLength != Unlimited && characterCount(text()) > static_cast<std::size_t>(m_maxLength))
        setText(firstCharacters(text(), static_cast<std::size_t>(m_maxLength)));
}

bool TextField::hasKeyboard() const
{
    return Keyboard::instance().focus() == this;
}

void TextField::takeKeyboard()
{
    Keyboard::instance().setFocus(this);
    m_caretShown = true;
    // The callback uses this field, so the timer has to end with the focus; keyboardLost()
    // unschedules it by the same name.
    scheduler().schedule(Blink, {BlinkSeconds}, [this](float) {
        m_caretShown = !m_caretShown;
        changed();
    });
    changed();
}

void TextField::keyboardLost()
{
    scheduler().unschedule(Blink);
    m_caretShown = false;
    changed();
}

void TextField::draw(Renderer& renderer, const Transform& world, float opacity)
{
    Label::draw(renderer, world, opacity);
    if (!m_caretShown || !hasKeyboard())
        return;
    const text::Style& style = this->style();
    const float typed = text().empty() ? 0 : text::measure({text(), style}).size.width;
    const Size box = contentSize();
    const float room = std::max(box.width - typed, 0.0f);
    // The caret stands at the right edge of the text. Centred text of 80 in a box of 200 leaves
    // 120, so x is 80 + 60 = 140; text wider than the box leaves the caret at the box's right
    // edge.
    const float x = std::min(typed, box.width) + (style.align == text::Align::Center  ? room / 2
                                                  : style.align == text::Align::Right ? room
                                                                                      : 0);
    const float height = std::min(style.size * CaretHeight, box.height);
    renderer.fillRect(world, {{x, (box.height - height) / 2}, {CaretWidth, height}},
                      Color4(style.color.r, style.color.g, style.color.b, static_cast<std::uint8_t>(opacity * 255)));
}

void TextField::insertText(std::string_view typed)
{
    std::string now = text();
    std::string_view added = typed;
    if (m_maxLength != Unlimited)
    {
        // With a limit of 10 and 8 characters present, 2 more fit. The minimum keeps the unsigned
        // subtraction from wrapping when setText() stored more than the limit.
        const std::size_t room =
            static_cast<std::size_t>(m_maxLength) - std::min(characterCount(now), std::size_t(m_maxLength));
        added = firstCharacters(typed, room);
    }
    if (added.empty())
        return;
    now += added;
    setText(now);
    if (m_change)
        m_change(*this);
}

void TextField::deleteBackward()
{
    std::string now = text();
    if (now.empty())
        return;
    // Steps back over continuation bytes to the start of the last character: from 61 C3 A9 both C3
    // and A9 go, leaving 61.
    std::size_t end = now.size() - 1;
    while (end > 0 && !startsCharacter(now[end]))
        --end;
    now.erase(end);
    setText(now);
    if (m_change)
        m_change(*this);
}

void TextField::touchEnded(Vec2 world)
{
    // Read before the base call, which clears the highlight.
    const bool click = isHighlighted() && hitTest(world);
    Label::touchEnded(world);
    if (click)
        takeKeyboard();
}

void TextField::onExit()
{
    Keyboard::instance().release(this);
    keyboardLost();
    Label::onExit();
}

std::string_view TextField::shownText() const
{
    return Label::shownText().empty() ? std::string_view(m_placeholder) : Label::shownText();
}

const text::Style& TextField::shownStyle() const
{
    if (!Label::shownText().empty())
        return style();
    // The result is returned by reference, so the style lives in a member. The next call writes
    // over it.
    m_placeholderStyle = style();
    if (m_placeholderColor)
        m_placeholderStyle.color = {m_placeholderColor->r, m_placeholderColor->g, m_placeholderColor->b, 255};
    return m_placeholderStyle;
}

}
