// Opens, points and closes the Java layer's embedded web view, for the UI module, which keeps at most one.
#pragma once

#include <stage/Object.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class QHWebView : public stage::Object
{
public:
    /// The page as the Java layer drew it: where it stands on the screen and its pixels, ARGB row after row, held so
    /// that a texture can keep them rather than copy them.
    struct Picture
    {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        std::shared_ptr<std::uint32_t[]> argb;

        std::span<std::uint32_t> pixels() const
        {
            return {argb.get(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
        }
    };

    /// The page when it was drawn anew since `version`, which then moves on; nothing while no page is shown.
    static std::optional<Picture> latestPicture(std::int32_t& version);
    // What the player does on the page, at points of its rectangle.
    static void tap(std::int32_t x, std::int32_t y);
    static void scrollBy(std::int32_t pixels);
    /// Text for the form field that has the keyboard; "\b" takes a character back.
    static void type(const std::string& text);
    /// Whether a form field of the page shown takes the keyboard.
    static bool typing();

    bool init() { return true; }
    /// Shows the page in this rectangle of the screen, the numbers cut to whole ones.
    void showWebView(const std::string& url, float x, float y, float width, float height);
    void updateURL(const std::string& url);
    void removeWebView();
};
