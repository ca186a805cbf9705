// The root of an interface tree: a screen-space canvas scaled from a reference resolution.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Everything below a canvas object is interface: drawn over the world after it, in sibling
/// order, and hit by pointers. Canvas units are reference pixels: at the reference resolution
/// one unit is one screen pixel; on other screens everything scales by ScaleFactor().
class Canvas : public Component {
public:
    /// The screen size the interface is designed for.
    Vec2 referenceResolution{1280, 720};
    /// Canvases draw in this order, lowest first (ties: the order they were enabled in).
    int sortingOrder = 0;

    /// Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    /// The whole canvas in canvas units, from (0, 0) at the bottom-left.
    Rect CanvasRect() const;
    /// A screen pixel (top-left origin, y down) in canvas units (bottom-left origin, y up).
    Vec2 ScreenToCanvas(Vec2 screen) const;
    /// A canvas point in screen pixels.
    Vec2 CanvasToScreen(Vec2 canvas) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
