// A button: a picture for each of its looks (normal, pressed, disabled) and a caption. A look without a picture of its
// own darkens the normal one. Its click listener runs on release.
#pragma once

#include "stage/Label.h"
#include "stage/Sprite.h"
#include "stage/Widget.h"

namespace stage
{

class Button : public Widget
{
public:
    Button();

    std::string_view kind() const override { return "button"; }
    std::string picture() const override;
    std::string text() const override;

    void setPictures(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
    /// Another normal picture; the pressed and disabled ones stay.
    void setPicture(std::string_view path) override;
    /// The caption label, made on first use and centred on the button.
    Label* caption();
    void setTitle(std::string_view text) { caption()->setText(text); }

    void draw(Renderer& renderer, const Transform& world, float opacity) override;

protected:
    void updateLook() override;

private:
    enum Look
    {
        Normal,
        Pressed,
        Disabled,
        Looks
    };
    Look look() const;

    std::string m_paths[Looks];
    Ref<Sprite> m_skins[Looks];
    Label* m_caption = nullptr;
};

}
