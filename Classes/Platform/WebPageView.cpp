/*
 * Shows the web page's newest picture as a sprite and sends input back to QHWebView. A scheduled
 * refresh() polls for a picture, uploads it to the texture, places the sprite and takes or gives
 * up keyboard focus. Touches become either one tap or a series of scroll steps. Pictures and page
 * input count in pixels from the top left, while the scene counts in design units from the bottom
 * left, so each crossing scales by pixelsPerUnit() and turns y over.
 */
#include "Platform/WebPageView.h"

#include "Platform/QHWebView.h"

#include <stage/Director.h>
#include <stage/Renderer.h>
#include <stage/Texture.h>

#include <cmath>
#include <span>
#include <utility>

namespace
{

constexpr std::string_view RefreshKey = "WebPageView::refresh";

}

WebPageView::WebPageView()
{
    setName(Name);
    setAnchorPoint({0, 0});
    // Hidden until refresh() has a first picture to show.
    setVisible(false);
}

WebPageView::~WebPageView()
{
    // The dispatcher and the keyboard are handed a bare this, so both must forget the view before
    // it is gone.
    stage::TouchDispatcher::instance().remove(this);
    stage::Keyboard::instance().release(this);
}

void WebPageView::onEnter()
{
    Sprite::onEnter();
    stage::TouchDispatcher::instance().add(this, TouchPriority, true);
    scheduler().schedule(RefreshKey, {}, [this](float) { refresh(); });
}

void WebPageView::onExit()
{
    stage::TouchDispatcher::instance().remove(this);
    stage::Keyboard::instance().release(this);
    Sprite::onExit();
}

stage::Vec2 WebPageView::pixelsPerUnit()
{
    const stage::Size design = stage::Director::instance().windowSize();
    const stage::Renderer* renderer = stage::Director::instance().renderer();
    // Without a renderer or a design size, a scale of one avoids dividing by zero here and in
    // refresh().
    if (!renderer || design.empty())
        return {1, 1};
    return {static_cast<float>(renderer->pixelWidth()) / design.width,
            static_cast<float>(renderer->pixelHeight()) / design.height};
}

void WebPageView::refresh()
{
    auto picture = QHWebView::latestPicture(m_version);
    if (!picture)
        return;
    const auto bytes = std::as_bytes(picture->pixels());
    const std::span pixels(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Four bytes for each pixel: a picture 300 wide has rows of 1200 bytes.
    const int stride = picture->width * 4;
    // Java's ARGB words lie in memory as blue, green, red, alpha; the page is opaque, so multiplying changes nothing.
    if (stage::Texture* shown = texture();
        shown && shown->pixelWidth() == picture->width && shown->pixelHeight() == picture->height)
    {
        // A picture of the same size reuses the texture; a page that changes size needs a new one.
        shown->update(pixels, stride, stage::PixelFormat::BgraPremultiplied);
        changed();
    }
    else
        // A page's first picture is kept by its texture as it is, not copied once more.
        setTexture(stage::Texture::fromKept(picture->width, picture->height, picture->argb, pixels, stride,
                                            stage::PixelFormat::BgraPremultiplied));

    // The rectangle is in window pixels from the top left, as a device places its views.
    const stage::Vec2 scale = pixelsPerUnit();
    const stage::Size size{static_cast<float>(picture->width) / scale.x, static_cast<float>(picture->height) / scale.y};
    // With a window 720 units high and 1.5 pixels to a unit, a picture at y 150 and 300 high has
    // its lower edge at 720 - 100 - 200 = 420.
    const stage::Vec2 lowerLeft{static_cast<float>(picture->x) / scale.x,
                                stage::Director::instance().windowSize().height -
                                    static_cast<float>(picture->y) / scale.y - size.height};
    setContentSize(size);
    // The place is worked out in window space, so it must be turned into the parent's space if
    // there is a parent.
    setPosition(parent() ? parent()->convertToNodeSpace(lowerLeft) : lowerLeft);
    setVisible(true);

    if (QHWebView::typing())
        stage::Keyboard::instance().setFocus(this);
    else
        stage::Keyboard::instance().release(this);
}

bool WebPageView::onWheel(stage::Vec2, stage::Vec2 delta)
{
    if (!isShowing())
        return false;
    // Turned away from the player, the wheel shows what lies above.
    if (const auto pixels = static_cast<std::int32_t>(std::lround(-delta.y * pixelsPerUnit().y)); pixels != 0)
        QHWebView::scrollBy(pixels);
    return true;
}

bool WebPageView::touchBegan(const stage::Touch& touch)
{
    // Returning false leaves the touch to other listeners; a touch outside the page is not taken.
    if (!isShowing() || !screenBox().contains(touch.location))
        return false;
    m_stroke = false;
    m_strokePixels = 0;
    return true;
}

void WebPageView::touchMoved(const stage::Touch& touch)
{
    const stage::Vec2 moved = touch.location - touch.start;
    // Once a stroke, it stays one even if the finger comes back, so it can't end as a tap. A move
    // of 6 across and 6 up is about 8.5 units, just past the slop.
    m_stroke = m_stroke || std::hypot(moved.x, moved.y) > TapSlop;
    if (!m_stroke)
        return;
    // A finger moving up pulls the page up with it.
    const auto pixels = static_cast<std::int32_t>(std::lround(moved.y * pixelsPerUnit().y));
    // The distance is counted from the touch's start, so only the difference is sent: totals of 10
    // and then 25 pixels scroll by 10 and by 15. Rounding errors therefore don't add up.
    if (pixels != m_strokePixels)
        QHWebView::scrollBy(pixels - std::exchange(m_strokePixels, pixels));
}

void WebPageView::touchEnded(const stage::Touch& touch)
{
    if (m_stroke || !screenBox().contains(touch.location))
        return;
    const stage::Vec2 local = convertToNodeSpace(touch.location);
    const stage::Vec2 scale = pixelsPerUnit();
    // In a view 200 units high at 1.5 pixels to a unit, a tap at local y 150 lands 75 pixels below
    // the page's top.
    QHWebView::tap(static_cast<std::int32_t>(local.x * scale.x),
                   static_cast<std::int32_t>((contentSize().height - local.y) * scale.y));
}

void WebPageView::insertText(std::string_view text)
{
    QHWebView::type(std::string(text));
}

void WebPageView::deleteBackward()
{
    // The page takes a deletion as a typed backspace character.
    QHWebView::type("\b");
}
