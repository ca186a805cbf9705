// The shared part of interface graphics: the colour they draw with.
#include "engine/ui/Graphic.h"

#include "UiPen.h"

namespace engine {

ENGINE_CLASS(Graphic, engine::Component) {
    FIELD(color);
    FIELD(raycastTarget);
}

Color Graphic::DrawnColor(const detail::UiPen& pen) const {
    const Color& t = stateTint_;
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * pen.alpha};
}

}  // namespace engine
