// Sliders: a value shown by a fill and a handle, dragged with pointers and stepped with keys.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCall.h"

namespace engine {

class InputSystem;
class UiModule;
struct PointerEvent;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Shows `value` between `minValue` and `maxValue` by stretching `fillRect` across its parent
/// (the track) from the starting edge, with `handleRect` at the fill's end. The value is read
/// every frame, so data and code may set it freely. A pointer pressed on one of the slider's
/// graphics sets the value under it and drags it until it lifts (grabbing the handle keeps the
/// handle under the pointer). With a Button on the same object the slider can be selected by
/// the keyboard and pad; the arrows, d-pad or stick along its direction then step it.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    /// Placed at the end of the fill, across the track (its own size and offset are kept).
    Ref<RectTransform> handleRect;
    /// False ignores pointers and keys; so does a canvas group above that forbids interaction.
    bool interactable = true;
    /// The change of one key press; 0 steps a tenth of the range (at least 1 with wholeNumbers).
    float keyStep = 0;
    /// Called when a pointer, a key or SetValue changed the value (writing `value` directly does
    /// not call it). Calls without an argument of their own get the new value, read as the
    /// type the method takes.
    std::vector<UiCall> onValueChanged;

    /// Sets the value clamped to the range (rounded with wholeNumbers); calls onValueChanged
    /// when it changed.
    void SetValue(float v);
    /// The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    /// Stretches the fill and places the handle for the value now (the canvas does it before
    /// each layout).
    void ApplyFill() const;
    /// True while a pointer is dragging it.
    bool IsDragged() const { return dragPointer_.has_value(); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Follow(const PointerEvent& event, UiModule& ui);
    void StepByKeys(const InputSystem& input, UiModule& ui);
    /// The value under a screen pixel along the track.
    float ValueAt(Vec2 screen) const;
    Rect TrackRect() const;

    std::optional<int> dragPointer_;
    Vec2 grabOffset_{};       // from the handle's centre to where the pointer took it
    bool wasSelected_ = false;  // selected when the last frame ended
};

}  // namespace engine
