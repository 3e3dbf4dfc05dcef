// Lays a text out with Pango, shrinking it to its box and then cutting it, and draws it with Cairo. It keeps the font
// map and the shaping caches, so one lives for the whole game; it is not for more than one thread.
#pragma once

#include "base/Owned.h"
#include "stage/Text.h"

#include <pango/pangocairo.h>

namespace stage::text
{

class Typesetter
{
public:
    Typesetter();

    void setLanguage(std::string_view code);
    bool rightToLeft() const { return m_rightToLeft; }
    Metrics measure(const Request& request);
    Picture draw(const Request& request);

private:
    using Layout = Owned<PangoLayout, g_object_unref>;

    /// Limits in Pango units of pixels; below 0 for none.
    struct Bounds
    {
        int width = -1, height = -1;
    };

    /// A layout chosen for a request, with what the picture needs to place its lines.
    struct Fitted
    {
        Layout layout;
        float fontSize = 0;
        bool cut = false;
        float pixelsPerUnit = 1;
        /// The area that the lines are aligned in, in pixels.
        double areaWidth = 0, areaHeight = 0;
    };

    static bool fits(const Layout& layout, Bounds bounds);
    /// Styles and boxes come here with their numbers made sane.
    Fitted fit(std::string_view text, const Style& style, std::optional<Extent> box, float pixelsPerUnit) const;
    /// For a text too large for its box: the largest size that fits, or the least size and the text cut.
    void shrinkOrCut(Fitted& fitted, std::string_view text, const Style& style, Bounds bounds) const;
    Layout layOut(std::string_view text, const Style& style, float fontSize, float pixelsPerUnit, Bounds bounds,
                  bool cut) const;
    static Metrics metricsOf(const Fitted& fitted, const Style& style);
    /// Draws the text's soft shadow under where the text itself goes, a margin from the picture's corner.
    static void castShadow(cairo_t* cairo, const Fitted& fitted, const Style& style, double margin);

    Owned<PangoFontMap, g_object_unref> m_fontMap;
    Owned<PangoContext, g_object_unref> m_context;
    std::string m_fallbacks;
    bool m_rightToLeft = false;
};

}
