// A box that is ticked and unticked by taps; the ticked picture is shown in place of the box.
#pragma once

#include "stage/Sprite.h"
#include "stage/Widget.h"

namespace stage
{

class CheckBox : public Widget
{
public:
    using SelectListener = std::function<void(CheckBox&, bool selected)>;

    CheckBox();

    std::string_view kind() const override { return "checkBox"; }
    std::string picture() const override { return m_selected ? m_checkedPath : m_path; }

    void setPictures(std::string_view box, std::string_view checked);
    /// Another picture for the box; the ticked one stays.
    void setPicture(std::string_view path) override;
    /// Changes the state without telling the listener.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// Runs when a tap changes the state.
    void setSelectListener(SelectListener listener) { m_select = std::move(listener); }

    void touchEnded(Vec2 world) override;
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    std::string m_path, m_checkedPath;
    Ref<Sprite> m_box, m_checked;
    bool m_selected = false;
    SelectListener m_select;
};

}
