// Interface images: a sprite or plain colour, stretched, 9-sliced or partly filled.
#pragma once

#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType {
    Simple,  ///< The sprite stretched over the rectangle.
    Sliced,  ///< Corners kept at their size, edges and middle stretched (9-slice).
    Filled,  ///< Only the `fillAmount` part shown (bars, countdowns, cooldowns).
};

enum class FillMethod {
    Horizontal,  ///< From the left edge (origin 0) or the right (1).
    Vertical,    ///< From the bottom (origin 0) or the top (1).
    Radial360,   ///< A sweep about the centre starting at the bottom (0), right (1), top (2) or left (3).
};

/// Edges of a 9-sliced sprite in its own pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

/// A picture on the canvas; without a sprite it is a plain rectangle of its colour.
class Image : public Graphic {
public:
    Asset<Sprite> sprite;
    ImageType type = ImageType::Simple;
    SliceBorder border;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// 0..1 (clamped when drawn).
    float fillAmount = 1;

protected:
    void Draw(detail::UiPen& pen, const Rect& screen) const override;

private:
    void DrawSliced(detail::UiPen& pen, const Sprite& picture, const Rect& screen) const;
    void DrawFilled(detail::UiPen& pen, const Sprite& picture, const Rect& screen) const;
};

}  // namespace engine
