// Interface texts: UTF-8, any font, aligned and wrapped inside their rectangle, shrunk to fit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class TexturePage;

/// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// A text on the canvas. It is rasterised again only when something that changes its pixels
/// changes (text, font, size, wrapping width, alignment, the screen's scale); colour changes
/// are free. Lines break at '\n' and, with `wrap`, between words at the rectangle's width.
/// Lines that do not fit below the rectangle still draw, unless `bestFit` shrinks the size.
class Text : public Graphic {
public:
    std::string text;
    /// Font resource path (".ttf"); empty for the bundled DejaVu Sans ("Fonts/DejaVuSans").
    std::string font;
    /// Height of the font in canvas units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    /// Shrinks the size (down to `minFontSize`) until the text fits its rectangle.
    bool bestFit = false;
    int minFontSize = 10;

    /// How many interface texts have been rasterised in this process (each change costs one).
    static std::uint64_t RasterisedCount();
    /// The font size used in the last drawing, in canvas units (smaller than fontSize when
    /// bestFit shrank it); 0 before the first.
    float DrawnFontSize() const { return drawnSize_; }

protected:
    void Draw(detail::UiPen& pen, const Rect& screen) const override;

private:
    // Everything besides the strings that changes the pixels, in screen pixels.
    struct Metrics {
        int pixelSize = 0, minPixelSize = 0, boxWidth = 0, boxHeight = 0;
        bool wrap = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool operator==(const Metrics&) const = default;
    };
    mutable Metrics cachedMetrics_;
    mutable std::string cachedText_, cachedFont_;
    mutable bool cached_ = false;
    mutable std::shared_ptr<TexturePage> page_;
    mutable Vec2 pageUsed_;  // pixels of the page the text covers
    mutable float drawnSize_ = 0;
};

}  // namespace engine
