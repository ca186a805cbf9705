// Rectangle layout: where an interface object's rectangle lands in its canvas.
#pragma once

#include <optional>

#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Object;
class RectTransform;

namespace detail {

/// An object's own rectangle in its local layout units, and the map from those units to
/// canvas units (its scale and its ancestors' scales about their pivots).
struct UiFrame {
    Rect rect;
    Vec2 scale{1, 1};
    Vec2 offset{};

    Vec2 ToCanvas(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    /// The rectangle in canvas units (a negative scale flips it, the result never is).
    Rect CanvasRect() const;
};

/// The whole canvas.
UiFrame CanvasFrame(const Canvas& canvas);
/// A child placed in its parent's frame; a child without a RectTransform fills its parent.
UiFrame PlaceChild(const UiFrame& parent, const RectTransform* rect, Vec3 localScale);
/// The canvas that draws an object: its topmost ancestor (or itself) with a Canvas, or null.
Canvas* RootCanvasOf(const Object& object);
/// The frame of an object worked out up to its canvas; none outside any canvas.
std::optional<UiFrame> FrameOf(const Object& object);
/// A canvas rectangle in screen pixels.
Rect CanvasToScreen(const Canvas& canvas, const Rect& canvasRect);

}  // namespace detail
}  // namespace engine
