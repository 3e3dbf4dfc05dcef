// A one-line text input of its own: a tap on its frame gives it the keyboard and shows a blinking cursor after the
// text, a tap elsewhere takes the keyboard away. It takes a number of characters at most and can hide what is typed
// behind one "*" a character.
#pragma once

#include <stage/Keyboard.h>
#include <stage/Label.h>
#include <stage/TouchDispatcher.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CHTextField : public stage::Label, public stage::TextReceiver, public stage::TouchListener
{
public:
    static constexpr float DefaultFrameWidth = 200;
    static constexpr std::int32_t DefaultMaxInput = 30;

    /// A new, autoreleased field that shows the placeholder while nothing is typed.
    static CHTextField* textFieldWithPlaceHolder(std::string_view placeholder, std::string_view fontName,
                                                 float fontSize);
    ~CHTextField() override;

    void onEnter() override;
    void onExit() override;

    // The field hears touches itself, before any widget layer hands them on.
    using stage::Widget::touchBegan;
    bool touchBegan(const stage::Touch& touch) override;
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    void keyboardLost() override;

    /// Gives the field the keyboard and shows the cursor.
    void openIME();
    /// Takes the keyboard away and hides the cursor.
    void closeIME();

    void setPassword(bool password) { m_bPassword = password; }
    void setInputFrameWidth(float width) { m_fInputFrameWidth = width; }
    void setMaxInputWidth(std::int32_t characters) { m_nMaxInput = characters; }
    /// Adds to the text without showing it or counting it as typed.
    void setInputText(const std::string& text) { m_szInputText += text; }
    const std::string& getInputText() const { return m_szInputText; }
    /// Some character typed takes more than one byte.
    bool isChinese() const;
    /// Two for each character of more than one byte, one for each other.
    std::int32_t getInputWidth() const;

private:
    void init(std::string_view placeholder);
    void initCursorSprite(float fontSize);
    void insertCharacter(std::string_view character);
    /// Shows the text, or the stars for it, with the cursor after it.
    void showInput();
    void showCursor(bool shown);

    stage::Node* m_pCursorSprite = nullptr;
    float m_fCursorHeight = 0;
    float m_fInputFrameWidth = DefaultFrameWidth;
    std::string m_szInputText;
    std::string m_szPlaceHolder;
    bool m_bPassword = false;
    std::string m_szPasswordText;
    std::vector<std::int32_t> m_vInputLengths;
    std::int32_t m_nMaxInput = DefaultMaxInput;
    std::int32_t m_nInputCount = 0;
};
