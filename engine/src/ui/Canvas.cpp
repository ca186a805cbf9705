// Canvases: the reference resolution, the scale to the screen and joining the interface module.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/UiModule.h"

namespace engine {

ENGINE_CLASS(Canvas, engine::Component) {
    FIELD(referenceResolution);
    FIELD(sortingOrder);
}

float Canvas::ScaleFactor() const {
    const float w = static_cast<float>(Device::ScreenWidth()), h = static_cast<float>(Device::ScreenHeight());
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The whole reference area stays on screen whatever the screen's shape.
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
}

Rect Canvas::CanvasRect() const {
    const float scale = ScaleFactor();
    return {0, 0, static_cast<float>(Device::ScreenWidth()) / scale, static_cast<float>(Device::ScreenHeight()) / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const float scale = ScaleFactor();
    return {screen.x / scale, (static_cast<float>(Device::ScreenHeight()) - screen.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const float scale = ScaleFactor();
    return {canvas.x * scale, static_cast<float>(Device::ScreenHeight()) - canvas.y * scale};
}

void Canvas::OnEnable() { GetWorld().GetSystem<UiModule>().Add(*this); }

void Canvas::OnDisable() {
    if (auto* module = GetWorld().FindSystem<UiModule>()) module->Remove(*this);
}

}  // namespace engine
