// Rectangle placement of interface objects: anchors in the parent, pivot, position and size.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

/// Places an interface object's rectangle inside its parent's (the parent object's
/// RectTransform, or the whole canvas). Anchors are fractions of the parent rectangle; when
/// both anchors meet, the rectangle is `sizeDelta` big, otherwise it stretches between them and
/// `sizeDelta` adds to that. The pivot (a fraction of the rectangle) sits at the anchors'
/// point plus `anchoredPosition`. The object's Transform gives the hierarchy and the local
/// scale (about the pivot); its position and rotation are not used. All in canvas units, y up.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    /// Width and height in the object's own units (before its scale).
    Vec2 Size() const;
    /// Sets the size keeping the anchors (sizeDelta takes up the difference).
    void SetSize(Vec2 size);
    /// Anchors, pivot and position in one call; sizeDelta is left alone.
    void SetAnchors(Vec2 min, Vec2 max, Vec2 pivotPoint);
    /// The rectangle in canvas units, scales included.
    Rect CanvasRect() const;
    /// The rectangle in screen pixels (top-left corner, y down).
    Rect ScreenRect() const;
    /// Moves the object so that its pivot lands on a screen pixel.
    void SetScreenPosition(Vec2 screen);
    /// The pivot's screen pixel.
    Vec2 ScreenPosition() const;
    /// The canvas this object belongs to, or null.
    Canvas* GetCanvas() const;
};

}  // namespace engine
