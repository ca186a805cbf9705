// Text into pixels for the interface: fonts by resource path, line breaking, fitting and alignment.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Object;
class TexturePage;

namespace detail {

/// The font at a pixel size: a resource path, or the bundled DejaVu Sans for an empty one.
/// A missing or broken font is reported once and the bundled one is used; null only when no
/// font at all can be opened.
TTF_Font* UiFont(const std::string& resource, int pixelSize);

/// The lines of a text: broken at '\n' and, when `wrapWidth` > 0, between words (inside
/// words that are too long) so each line is at most that many pixels wide.
std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int wrapWidth);

/// What to rasterise, all in screen pixels.
struct TextRequest {
    std::string text;
    std::string font;
    int pixelSize = 14;
    int minPixelSize = 0;  ///< Above 0: shrink down to this size until the text fits the box.
    int boxWidth = 0;
    int boxHeight = 0;
    bool wrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct RasterisedText {
    /// White text on transparency from the page's top-left corner; null for nothing to draw.
    std::shared_ptr<TexturePage> page;
    Vec2 size;          ///< The part of the page the text covers, in pixels.
    int pixelSize = 0;  ///< The size used (smaller than asked when shrunk to fit).
};

/// Rasterises a text, into `reuse` when the text fits in it (a changing counter keeps its page
/// and texture); problems are logged naming `context`.
RasterisedText RasteriseText(const TextRequest& request, const Object* context,
                             std::shared_ptr<TexturePage> reuse = nullptr);

/// Where a block of that size goes inside a rectangle (top-left, in screen pixels), whole pixels.
Vec2 AlignBlock(const Rect& box, Vec2 size, TextAnchor alignment);

}  // namespace detail
}  // namespace engine
