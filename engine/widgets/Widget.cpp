/*
 * Gives nodes of the interface their touch states, clicks, skins and drawing order. A touch runs
 * from touchBegan() through touchMoved() to touchEnded() or touchCancelled(), which keep the
 * highlight in step with the finger and report through tell(), first to the widget's own listeners
 * and, for a click, then to the widgets above. visit() draws children of negative z order behind
 * the widget and the rest in front; a clipping widget draws itself first and then all its children
 * by way of a texture.
 */
#include "stage/Widget.h"

#include "stage/Director.h"
#include "stage/Layout.h"
#include "stage/Renderer.h"
#include "stage/Sprite.h"

#include <cmath>

namespace stage
{
namespace
{

// What lies on a disabled widget is drawn at this part of its opacity.
constexpr float DisabledFade = 0.5f;

}

Widget::Widget()
{
    setAnchorPoint({0.5f, 0.5f});
    setChildrenFromAnchor(true);
}

Widget::~Widget() = default;

void Widget::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Cleared before updateLook() runs, and so that enabling the widget again does not bring back
    // a pressed state.
    if (!enabled)
        m_highlighted = false;
    updateLook();
    changed();
}

void Widget::setBright(bool bright)
{
    if (m_bright == bright)
        return;
    m_bright = bright;
    updateLook();
    changed();
}

std::string Widget::layoutFile() const
{
    // The nearest widget upwards that carries a file name, this one included, names the layout in
    // fault messages.
    for (const Node* node = this; node; node = node->parent())
        if (const auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->m_layoutFile.empty())
            return widget->m_layoutFile;
    return "a layout";
}

void Widget::reportMissing(std::string_view name) const
{
    reportAssetFault(format("%s has no widget \"%s\" of the kind asked for", layoutFile(), name));
}

LayoutAnimation* Widget::animation(std::string_view name)
{
    for (const auto& animation : m_animations)
        if (animation->name() == name)
            return animation.get();
    reportAssetFault(format("%s has no animation \"%s\"", layoutFile(), name));
    return nullptr;
}

bool Widget::hasAnimation(std::string_view name) const
{
    return std::ranges::any_of(m_animations, [&](const auto& animation) { return animation->name() == name; });
}

void Widget::addAnimation(std::unique_ptr<LayoutAnimation> animation)
{
    m_animations.push_back(std::move(animation));
}

bool Widget::hitTest(Vec2 world) const
{
    // The point has to lie in the widget's own box and in that of each clipping ancestor. A button
    // scrolled out of its view is therefore not hit, even where its own box contains the point;
    // ancestors that do not clip are ignored.
    for (const Node* node = this; node; node = node->parent())
    {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if ((node == this || (widget && widget->m_clips)) &&
            !Rect{{}, node->contentSize()}.contains(node->convertToNodeSpace(world)))
            return false;
    }
    return true;
}

bool Widget::takesTouches() const
{
    return m_touchable && m_enabled && isShowing();
}

void Widget::tell(TouchEvent event)
{
    // The listener may remove the widget.
    const Ref<Widget> keep(this);
    if (m_touch)
        m_touch(*this, event);
    if (event == TouchEvent::Ended && m_click)
        m_click(*this);
    // The parents are looked up after the listeners have run, so those told are the ones the
    // widget has by then.
    if (event == TouchEvent::Ended)
        for (Node* node = parent(); node; node = node->parent())
            if (auto* widget = dynamic_cast<Widget*>(node))
                widget->descendantClicked(*this);
}

void Widget::touchBegan(Vec2)
{
    m_highlighted = true;
    updateLook();
    changed();
    tell(TouchEvent::Began);
}

void Widget::touchMoved(Vec2 world)
{
    // The look changes only as the finger crosses the edge. Coming back inside highlights the
    // widget again, and letting go there is still a click.
    if (const bool inside = hitTest(world); inside != m_highlighted)
    {
        m_highlighted = inside;
        updateLook();
        changed();
    }
    tell(TouchEvent::Moved);
}

void Widget::touchEnded(Vec2 world)
{
    const bool click = m_highlighted && hitTest(world);
    // Cleared before tell(), so listeners already find the widget released.
    m_highlighted = false;
    updateLook();
    changed();
    tell(click ? TouchEvent::Ended : TouchEvent::Cancelled);
}

void Widget::touchCancelled()
{
    m_highlighted = false;
    updateLook();
    changed();
    tell(TouchEvent::Cancelled);
}

Ref<Sprite> Widget::skin(std::string_view picture)
{
    return picture.empty() ? Ref<Sprite>() : makeRef<Sprite>(picture);
}

void Widget::drawSkin(Sprite* skin, Renderer& renderer, const Transform& world, float opacity, Size size)
{
    if (!skin)
        return;
    if (skin->contentSize() != size)
        skin->setContentSize(size);
    skin->draw(renderer, world, opacity);
}

void Widget::visit(Renderer& renderer, const Transform& parent, float parentOpacity)
{
    if (!isVisible())
        return;
    const Transform world = parent * nodeToParentTransform();
    // Opacity comes down as a share from 0 to 1, while the widget's own runs to 255: 0.5 from
    // above and 102 here give 0.2.
    const float opacity = parentOpacity * this->opacity() / 255;
    // The fade multiplies on the way down: a child below two disabled widgets is drawn at a
    // quarter.
    const float below = m_enabled ? opacity : opacity * DisabledFade;
    const auto& kids = children();
    auto child = kids.begin();

    if (!m_clips)
    {
        // Relies on the children being sorted by z order, as the loop ends at the first one that
        // is not negative.
        for (; child != kids.end() && (*child)->zOrder() < 0; ++child)
            (*child)->visit(renderer, world, below);
        draw(renderer, world, opacity);
        for (; child != kids.end(); ++child)
            (*child)->visit(renderer, world, below);
        return;
    }

    // Children are drawn into a picture of the widget's box, which is then drawn in its place: whatever lies outside
    // the box is left out.
    draw(renderer, world, opacity);
    const Size size = contentSize();
    // Off the target, as a panel slid away is, the children would show nothing.
    if (size.empty() || !renderer.shows(world, {{}, size}))
        return;
    const float scale = Director::instance().pixelsPerUnit();
    // Rounded up so that the last partial pixel has room: 33.5 units at a scale of 1.5 are 50.25
    // pixels and take 51. The texture is reused until this size changes.
    const int width = static_cast<int>(std::ceil(size.width * scale));
    const int height = static_cast<int>(std::ceil(size.height * scale));
    if (!m_clipTarget || m_clipTarget->pixelWidth() != width || m_clipTarget->pixelHeight() != height)
        m_clipTarget = Texture::target(width, height);
    renderer.pushTarget(*m_clipTarget, size);
    // Children start from childOrigin() instead of the world transform, which is applied once,
    // when the finished picture is drawn.
    for (; child != kids.end(); ++child)
        (*child)->visit(renderer, childOrigin(), below);
    renderer.popTarget();
    // Drawn at full opacity because the children already carry theirs; fading here would count it
    // twice.
    renderer.drawQuad(m_clipTarget, world, {{}, size}, {{0, 0}, {1, 1}}, Color4(255, 255, 255, 255));
}

}
