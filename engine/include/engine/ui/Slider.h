// Sliders that show a value, such as loading bars.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Shows `value` between `minValue` and `maxValue` by stretching `fillRect` across its parent
/// from the starting edge. The value is read every frame, so data and code may set it freely.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;

    /// Sets the value clamped to the range (rounded with wholeNumbers).
    void SetValue(float v);
    /// The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    /// Stretches the fill to the value now (the canvas does it before each layout).
    void ApplyFill() const;
};

}  // namespace engine
