// Anchors, pivot, position, size and scale worked out into canvas rectangles.
#include "Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Rect UiFrame::CanvasRect() const {
    // Two opposite corners are mapped and then put in order. With scale -1 and no offset, a span
    // from 0 to 10 maps to 0 and -10, giving x -10 and width 10.
    const Vec2 a = ToCanvas(rect.Min()), b = ToCanvas(rect.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiFrame CanvasFrame(const Canvas& canvas) { return UiFrame{canvas.CanvasRect(), {1, 1}, {}}; }

UiFrame PlaceChild(const UiFrame& parent, const RectTransform* rect, Vec3 localScale) {
    // Without a RectTransform an object stretches over its parent.
    const Vec2 anchorMin = rect ? rect->anchorMin : Vec2{0, 0};
    const Vec2 anchorMax = rect ? rect->anchorMax : Vec2{1, 1};
    const Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    const Vec2 position = rect ? rect->anchoredPosition : Vec2{};
    const Vec2 sizeDelta = rect ? rect->sizeDelta : Vec2{};

    const Vec2 parentSize = parent.rect.Size();
    // The anchors cut a box out of the parent, and sizeDelta is added to the box's size. In a
    // parent 200 wide, anchors 0.25 and 0.75 give a box from 50 to 150; sizeDelta -20 makes the
    // width 80, and with a centred pivot at 100 the left edge is 60.
    const Vec2 boxMin = parent.rect.Min() + Mul(parentSize, anchorMin);
    const Vec2 boxSize = Mul(parentSize, anchorMax - anchorMin);
    const Vec2 size = boxSize + sizeDelta;
    const Vec2 pivotAt = boxMin + Mul(boxSize, pivot) + position;
    const Vec2 min = pivotAt - Mul(size, pivot);

    // The object's own scale works about its pivot: p -> pivotAt + s (p - pivotAt), then the parent's map.
    const Vec2 s{localScale.x, localScale.y};
    UiFrame frame;
    // The rectangle stays unscaled, so children resolve their anchors against the layout size;
    // scaling lives only in scale and offset.
    frame.rect = {min.x, min.y, size.x, size.y};
    frame.scale = Mul(parent.scale, s);
    // The offset is chosen so that the pivot lands where the parent's map puts it. With an
    // unscaled parent, pivot 100 and scale 2 it is -100: 100 stays at 100 while 60 goes to 20.
    frame.offset = parent.ToCanvas(pivotAt) - Mul(frame.scale, pivotAt);
    return frame;
}

Canvas* RootCanvasOf(const Object& object) {
    Canvas* root = nullptr;
    // The walk does not stop at the first canvas, so the topmost one replaces any nested below it.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (auto* canvas = t->GetObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

std::optional<UiFrame> FrameOf(const Object& object) {
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<const Object*> chain;
    // The canvas object itself is left out, so its own RectTransform and scale play no part; asked
    // about the canvas object, the result is the whole canvas.
    for (const Transform* t = &object.GetTransform(); t && &t->GetObject() != &canvas->GetObject(); t = t->Parent())
        chain.push_back(&t->GetObject());
    UiFrame frame = CanvasFrame(*canvas);
    // The chain was gathered from the object upwards and is walked backwards, because each frame
    // needs its parent's finished first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = PlaceChild(frame, (*it)->GetComponent<RectTransform>(), (*it)->GetTransform().LocalScale());
    return frame;
}

Rect CanvasToScreen(const Canvas& canvas, const Rect& r) {
    // Canvas y grows upwards and screen y downwards, so the upper canvas edge gives the screen y.
    // On a screen 600 high at scale 2, y 10 with height 20 lands at 540 with height 40.
    const Vec2 topLeft = canvas.CanvasToScreen({r.x, r.y + r.height});
    const float scale = canvas.ScaleFactor();
    return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

}  // namespace engine::detail
