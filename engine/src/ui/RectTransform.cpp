// Rect transforms: queries and edits of an interface object's rectangle through its canvas.
#include "engine/ui/RectTransform.h"

#include "Layout.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The frame this object is placed in: its parent's, or none at the top or outside a canvas.
std::optional<detail::UiFrame> ParentFrame(const RectTransform& rect) {
    // Outside any canvas both sides of the comparison below are null and therefore equal, which
    // also yields none. A nested canvas differs from the root one and keeps its parent's frame.
    const Transform* parent = rect.GetTransform().Parent();
    // The root canvas (and anything outside a canvas) is placed by the screen, not a parent.
    if (!parent || rect.GetObject().GetComponent<Canvas>() == detail::RootCanvasOf(rect.GetObject())) return std::nullopt;
    return detail::FrameOf(parent->GetObject());
}

// The size of the anchor box in the parent's layout units; zero without a parent, which makes
// SetSize store the size unchanged.
Vec2 AnchorSpan(const RectTransform& rect, const std::optional<detail::UiFrame>& parent) {
    if (!parent) return {};
    const Vec2 size = parent->rect.Size();
    return {size.x * (rect.anchorMax.x - rect.anchorMin.x), size.y * (rect.anchorMax.y - rect.anchorMin.y)};
}

}  // namespace

ENGINE_CLASS(RectTransform, engine::Component) {
    FIELD(anchorMin);
    FIELD(anchorMax);
    FIELD(pivot);
    FIELD(anchoredPosition);
    FIELD(sizeDelta);
}

// The size is in layout units, before any scale; outside a canvas there is no anchor box to add,
// so sizeDelta stands alone.
Vec2 RectTransform::Size() const {
    if (auto frame = detail::FrameOf(GetObject())) return frame->rect.Size();
    return sizeDelta;
}

// This reverses the sum in PlaceChild. With anchors stretched over a parent 200 wide, a size of
// 150 stores -50. The pivot point stays put, since it does not depend on sizeDelta.
void RectTransform::SetSize(Vec2 size) { sizeDelta = size - AnchorSpan(*this, ParentFrame(*this)); }

// Position and sizeDelta are not compensated, so new anchors can move and resize the rectangle.
void RectTransform::SetAnchors(Vec2 min, Vec2 max, Vec2 pivotPoint) {
    anchorMin = min;
    anchorMax = max;
    pivot = pivotPoint;
}

Rect RectTransform::CanvasRect() const {
    if (auto frame = detail::FrameOf(GetObject())) return frame->CanvasRect();
    return {};
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? detail::CanvasToScreen(*canvas, CanvasRect()) : Rect{};
}

// Moves the pivot to a screen point by going backwards through the layout: screen to canvas,
// canvas to the parent's units, then relative to the anchor box. Without a canvas or a parent
// frame nothing changes.
void RectTransform::SetScreenPosition(Vec2 screen) {
    const Canvas* canvas = GetCanvas();
    const auto parent = ParentFrame(*this);
    if (!canvas || !parent) return;
    const Vec2 target = canvas->ScreenToCanvas(screen);
    // A parent scaled to zero on an axis cannot be inverted; that coordinate becomes 0 instead of
    // dividing by zero.
    auto unscale = [](float v, float offset, float scale) { return scale != 0 ? (v - offset) / scale : 0.0f; };
    const Vec2 pivotAt{unscale(target.x, parent->offset.x, parent->scale.x), unscale(target.y, parent->offset.y, parent->scale.y)};
    const Vec2 span = AnchorSpan(*this, parent);
    const Vec2 boxMin{parent->rect.x + parent->rect.width * anchorMin.x, parent->rect.y + parent->rect.height * anchorMin.y};
    // Solves PlaceChild's pivot formula for anchoredPosition. In a parent spanning 0 to 200 with
    // both anchors at 0.5, a target of 130 stores 30.
    anchoredPosition = pivotAt - (boxMin + Vec2{span.x * pivot.x, span.y * pivot.y});
}

Vec2 RectTransform::ScreenPosition() const {
    const Canvas* canvas = GetCanvas();
    const auto frame = detail::FrameOf(GetObject());
    if (!canvas || !frame) return {};
    const Rect& r = frame->rect;
    // The pivot is the point read back, matching the one SetScreenPosition places.
    return canvas->CanvasToScreen(frame->ToCanvas({r.x + r.width * pivot.x, r.y + r.height * pivot.y}));
}

Canvas* RectTransform::GetCanvas() const { return detail::RootCanvasOf(GetObject()); }

}  // namespace engine
