// Sliders: the value clamped to its range and shown by the fill's anchors.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

ENGINE_CLASS(Slider, engine::Component) {
    FIELD(minValue);
    FIELD(maxValue);
    FIELD(value);
    FIELD(wholeNumbers);
    FIELD(direction);
    FIELD(fillRect);
    METHOD(SetValue);
}

void Slider::SetValue(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    value = wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::ApplyFill() const {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    const float v = NormalizedValue();
    switch (direction) {
        case SliderDirection::LeftToRight: fill->anchorMin = {0, 0}, fill->anchorMax = {v, 1}; break;
        case SliderDirection::RightToLeft: fill->anchorMin = {1 - v, 0}, fill->anchorMax = {1, 1}; break;
        case SliderDirection::BottomToTop: fill->anchorMin = {0, 0}, fill->anchorMax = {1, v}; break;
        case SliderDirection::TopToBottom: fill->anchorMin = {0, 1 - v}, fill->anchorMax = {1, 1}; break;
    }
}

}  // namespace engine
