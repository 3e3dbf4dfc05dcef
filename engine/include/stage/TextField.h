// A label that the player types into. A tap gives it the keyboard; while it is empty it shows its placeholder. It
// holds at most its maximum length in characters.
#pragma once

#include "stage/Keyboard.h"
#include "stage/Label.h"

namespace stage
{

class TextField : public Label, public TextReceiver
{
public:
    using ChangeListener = std::function<void(TextField&)>;
    static constexpr int Unlimited = 0;

    TextField();
    ~TextField() override;

    std::string_view kind() const override { return "textField"; }

    /// The placeholder's text, from the language table.
    void setPlaceholderKey(std::string_view key);
    void setPlaceholder(std::string_view text);
    void setPlaceholderColor(Color3 color);
    /// In characters; what is typed beyond it is left out. Unlimited unless set.
    void setMaxLength(int characters);
    int maxLength() const { return m_maxLength; }
    /// Runs when typing changes the text.
    void setChangeListener(ChangeListener listener) { m_change = std::move(listener); }

    bool hasKeyboard() const;
    void takeKeyboard();

    void insertText(std::string_view text) override;
    void deleteBackward() override;
    void keyboardLost() override;
    void touchEnded(Vec2 world) override;
    void onExit() override;
    /// With the keyboard, a blinking caret follows the text.
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

protected:
    std::string_view shownText() const override;
    const text::Style& shownStyle() const override;

private:
    std::string m_placeholder;
    std::optional<Color3> m_placeholderColor;
    mutable text::Style m_placeholderStyle;
    int m_maxLength = Unlimited;
    ChangeListener m_change;
    bool m_caretShown = false;
};

}
