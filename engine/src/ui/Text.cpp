// Interface texts: rasterised through the shared text path when their pixels change, then one quad.
#include "engine/ui/Text.h"

#include <cmath>

#include "TextRaster.h"
#include "UiPen.h"
#include "render/TexturePage.h"

namespace engine {

// Draw turns the text's settings and the pen's scale into whole-pixel metrics and compares these,
// the string and the font with those of the last rasterisation. A mismatch rebuilds the page and
// stores the new inputs beside it; a match goes straight to alignment and the quad. The const Draw
// updates that cache itself.
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight);

ENGINE_CLASS(Text, engine::Graphic) {
    FIELD(text);
    FIELD(font);
    FIELD(fontSize);
    FIELD(alignment);
    FIELD(wrap);
    FIELD(bestFit);
    FIELD(minFontSize);
}

namespace {
std::uint64_t rasterised = 0;

// Never below 1, since a minPixelSize of 0 tells RasteriseText not to shrink: 0.3 becomes 1.
int Pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }
}  // namespace

std::uint64_t Text::RasterisedCount() { return rasterised; }

void Text::Draw(detail::UiPen& pen, const Rect& screen) const {
    if (text.empty()) return;
    // Only what changes the pixels counts: moving a text or changing its colour is free.
    Metrics m;
    m.pixelSize = Pixels(static_cast<float>(fontSize) * pen.pixelsPerUnit);
    m.minPixelSize = bestFit ? Pixels(static_cast<float>(minFontSize) * pen.pixelsPerUnit) : 0;
    // Stays 0 when the box cannot affect the pixels, so resizing the rectangle then keeps the
    // cached page.
    m.boxWidth = wrap || bestFit ? Pixels(screen.width) : 0;
    m.boxHeight = bestFit ? Pixels(screen.height) : 0;
    m.wrap = wrap;
    m.alignment = alignment;
    if (!cached_ || !(m == cachedMetrics_) || cachedText_ != text || cachedFont_ != font) {
        detail::TextRequest request{text, font, m.pixelSize, m.minPixelSize, m.boxWidth, m.boxHeight, wrap, alignment};
        detail::RasterisedText result = detail::RasteriseText(request, &GetObject(), std::move(page_));
        ++rasterised;
        page_ = std::move(result.page);
        pageUsed_ = result.size;
        // Back to interface units: 24 pixels at 2 pixels per unit is 12.
        drawnSize_ = static_cast<float>(result.pixelSize) / pen.pixelsPerUnit;
        cachedMetrics_ = m;
        cachedText_ = text;
        cachedFont_ = font;
        cached_ = true;
    }
    // Null when nothing could be rasterised; that result is cached too.
    if (!page_) return;
    const Vec2 at = detail::AlignBlock(screen, pageUsed_, alignment);
    detail::PageQuad(pen.list, *page_, pageUsed_, {at.x, at.y, pageUsed_.x, pageUsed_.y}, detail::ToBytes(DrawnColor(pen)));
}

}  // namespace engine
