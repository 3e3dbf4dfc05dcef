/*
 * Keeps the typed text as UTF-8 bytes beside a list of each typed character's byte length, so that
 * deleting and counting work by character while the label shows plain text, stars or the
 * placeholder. Touches decide the keyboard focus through openIME and closeIME; the keyboard then
 * calls insertText and deleteBackward, and both end in showInput, which redraws the text and moves
 * the cursor. An empty input text is what marks the placeholder as due, so the placeholder never
 * counts as input.
 */
#include "UILayer/Common/HTextField.h"

#include <stage/Action.h>
#include <stage/Layer.h>

#include <algorithm>

namespace
{

constexpr float CursorWidth = 1;
// One fade, out or in; a whole blink takes twice this.
constexpr float BlinkSeconds = 0.25f;
constexpr char Star = '*';
constexpr std::int32_t WideCharacterWidth = 2;

/// The byte length of the UTF-8 character that begins with this byte, at least 1.
std::size_t characterLength(unsigned char lead)
{
    // Tested from the highest limit down, since a longer character's first byte passes the lower
    // limits too: 0xE4 fails the first test and gives 3. A continuation byte, 0x80 to 0xBF, falls
    // through to 1, so a caller always moves forward.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}

CHTextField* CHTextField::textFieldWithPlaceHolder(std::string_view placeholder, std::string_view fontName,
                                                   float fontSize)
{
    auto* field = stage::create<CHTextField>();
    stage::text::Style style = field->style();
    style.family = std::string(fontName);
    style.size = fontSize;
    style.align = stage::text::Align::Left;
    // The style must be in place before initCursorSprite, which takes the cursor's colour from it.
    field->setStyle(style);
    field->init(placeholder);
    field->initCursorSprite(fontSize);
    return field;
}

CHTextField::~CHTextField()
{
    stage::TouchDispatcher::instance().remove(this);
}

void CHTextField::init(std::string_view placeholder)
{
    // Placed by its left end, so that the text grows to the right and the cursor follows it.
    setAnchorPoint({0, 0.5f});
    m_fInputFrameWidth = DefaultFrameWidth;
    m_bPassword = false;
    m_nMaxInput = DefaultMaxInput;
    m_nInputCount = 0;
    m_szPlaceHolder = placeholder;
    setText(m_szPlaceHolder);
}

void CHTextField::initCursorSprite(float fontSize)
{
    m_fCursorHeight = fontSize;
    auto* cursor = stage::create<stage::ColorLayer>(
        stage::Color4(style().color.r, style().color.g, style().color.b, 255), stage::Size{CursorWidth, fontSize});
    cursor->setPosition({0, -fontSize / 2});
    // Hidden through visibility alone; the blink keeps running underneath, so showCursor has no
    // action to start or stop.
    cursor->setVisible(false);
    cursor->runAction(
        stage::repeatForever(stage::sequence({stage::fadeOut(BlinkSeconds), stage::fadeIn(BlinkSeconds)})));
    addChild(cursor);
    m_pCursorSprite = cursor;
}

void CHTextField::onEnter()
{
    Label::onEnter();
    stage::TouchDispatcher::instance().add(this, stage::TouchDispatcher::DefaultPriority, false);
}

void CHTextField::onExit()
{
    stage::TouchDispatcher::instance().remove(this);
    // Gives up the focus while leaving, so the keyboard doesn't go on typing into a field that is
    // off the screen.
    closeIME();
    Label::onExit();
}

bool CHTextField::touchBegan(const stage::Touch& touch)
{
    const stage::Vec2 at = convertToNodeSpace(touch.location);
    // The frame is as tall as the larger of cursor and text, centred on the label, so a field with
    // little or no text can still be tapped. For a cursor height of 24 and a content height of 10
    // it runs from -7 to 17. Its width is the set frame width, not the text's.
    const float height = std::max(m_fCursorHeight, contentSize().height);
    const stage::Rect frame{{0, (contentSize().height - height) / 2}, {m_fInputFrameWidth, height}};
    if (frame.contains(at))
        openIME();
    else
        closeIME();
    return true;
}

void CHTextField::openIME()
{
    // Takes the placeholder away before typing; text already entered stays shown.
    if (m_szInputText.empty())
        setText("");
    showCursor(true);
    stage::Keyboard::instance().setFocus(this);
}

void CHTextField::closeIME()
{
    // Each field hears taps outside its frame, so it lets go of the keyboard only if it holds it;
    // otherwise it would take it from the field just tapped.
    if (stage::Keyboard::instance().focus() == this)
        stage::Keyboard::instance().setFocus(nullptr);
    keyboardLost();
}

void CHTextField::keyboardLost()
{
    if (m_szInputText.empty())
        setText(m_szPlaceHolder);
    showCursor(false);
}

void CHTextField::insertText(std::string_view text)
{
    // A line feed ends the typing rather than adding to it.
    if (text.empty() || text.front() == '\n')
        return;
    // The keyboard may hand over several characters at once; each is counted on its own.
    for (std::size_t at = 0; at < text.size();)
    {
        // A character cut off at the end of the text is limited to the bytes that are left, so the
        // substring and the step stay inside it.
        const std::size_t length = std::min(characterLength(static_cast<unsigned char>(text[at])), text.size() - at);
        // What goes over the limit is dropped, and the part that fitted stays: with 29 of 30
        // characters typed, "ab" adds only the "a".
        if (m_nInputCount >= m_nMaxInput)
            break;
        insertCharacter(text.substr(at, length));
        at += length;
    }
    showInput();
}

void CHTextField::insertCharacter(std::string_view character)
{
    // The length list, the count and the bytes must grow together, because deleteBackward takes
    // its byte count from the list's end. Stars are added only while the field is a password
    // field.
    m_vInputLengths.push_back(static_cast<std::int32_t>(character.size()));
    ++m_nInputCount;
    m_szInputText += character;
    if (m_bPassword)
        m_szPasswordText += Star;
}

void CHTextField::deleteBackward()
{
    if (m_szInputText.empty())
        return;
    std::size_t length = 1;
    if (!m_vInputLengths.empty())
    {
        // The last typed character goes as a whole: after "a" and a three-byte character the list
        // holds 1 and 3, so three bytes are erased and the "a" remains.
        length = static_cast<std::size_t>(m_vInputLengths.back());
        m_vInputLengths.pop_back();
        --m_nInputCount;
    }
    else
    {
        // Text set without typing was never counted: it goes a character at a time.
        while (length < m_szInputText.size() &&
               (static_cast<unsigned char>(m_szInputText[m_szInputText.size() - length]) & 0xC0) == 0x80)
            ++length;
    }
    m_szInputText.erase(m_szInputText.size() - std::min(length, m_szInputText.size()));
    // Text added by setInputText has no stars, so there may be none left to remove.
    if (!m_szPasswordText.empty())
        m_szPasswordText.pop_back();
    showInput();
}

void CHTextField::showInput()
{
    // The text is set before the cursor is placed, since the cursor's x is the width of the label
    // with its new text.
    setText(m_bPassword ? m_szPasswordText : m_szInputText);
    if (m_pCursorSprite)
        m_pCursorSprite->setPosition({m_szInputText.empty() ? 0 : contentSize().width, m_pCursorSprite->position().y});
}

void CHTextField::showCursor(bool shown)
{
    if (m_pCursorSprite)
        m_pCursorSprite->setVisible(shown);
}

bool CHTextField::isChinese() const
{
    return std::ranges::any_of(m_vInputLengths, [](std::int32_t length) { return length > 1; });
}

std::int32_t CHTextField::getInputWidth() const
{
    std::int32_t width = 0;
    // Counts typed characters only, not text added by setInputText. Two letters and one three-byte
    // character give 1 + 1 + 2 = 4.
    for (const std::int32_t length : m_vInputLengths)
        width += length > 1 ? WideCharacterWidth : 1;
    return width;
}
