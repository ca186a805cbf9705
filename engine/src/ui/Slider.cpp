// Sliders: the value clamped to its range, shown by the fill and handle anchors, and changed
// by dragging pointers and by the arrows while selected.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "input/Gamepads.h"
#include "input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"

namespace engine {

ENGINE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

ENGINE_CLASS(Slider, engine::Component) {
    FIELD(minValue);
    FIELD(maxValue);
    FIELD(value);
    FIELD(wholeNumbers);
    FIELD(direction);
    FIELD(fillRect);
    FIELD(handleRect);
    FIELD(interactable);
    FIELD(keyStep);
    FIELD(onValueChanged);
    METHOD(SetValue);
}

namespace {

constexpr float kStickPush = 0.5f;  // stick travel that counts as one key press

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }

// 1 or -1 when the arrow, d-pad or stick pushed towards the greater or the smaller screen
// coordinate of the axis this frame (y grows downwards), else 0.
int Push(const InputSystem& input, bool horizontal) {
    const Keyboard& keys = input.Keys();
    const Gamepads& pads = input.Pads();
    const PadAxis axis = horizontal ? PadAxis::LeftX : PadAxis::LeftY;
    auto pushed = [&](KeyCode key, PadButton button, float sign) {
        return keys.Pressed(key) || pads.Pressed(button) ||
               (pads.Axis(axis) * sign >= kStickPush && pads.PreviousAxis(axis) * sign < kStickPush);
    };
    if (pushed(horizontal ? KeyCode::RightArrow : KeyCode::DownArrow, horizontal ? PadButton::DPadRight : PadButton::DPadDown, 1))
        return 1;
    if (pushed(horizontal ? KeyCode::LeftArrow : KeyCode::UpArrow, horizontal ? PadButton::DPadLeft : PadButton::DPadUp, -1))
        return -1;
    return 0;
}

}  // namespace

void Slider::SetValue(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    std::vector<UiCall> calls = onValueChanged;
    for (UiCall& call : calls)
        if (call.argument.empty() && call.typedArgument.index() == 0) call.argument.assign(text, written.ptr);
    InvokeAll(calls, &GetObject());
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::ApplyFill() const {
    const float v = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        switch (direction) {
            case SliderDirection::LeftToRight: fill->anchorMin = {0, 0}, fill->anchorMax = {v, 1}; break;
            case SliderDirection::RightToLeft: fill->anchorMin = {1 - v, 0}, fill->anchorMax = {1, 1}; break;
            case SliderDirection::BottomToTop: fill->anchorMin = {0, 0}, fill->anchorMax = {1, v}; break;
            case SliderDirection::TopToBottom: fill->anchorMin = {0, 1 - v}, fill->anchorMax = {1, 1}; break;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        switch (direction) {
            case SliderDirection::LeftToRight: handle->anchorMin = {v, 0}, handle->anchorMax = {v, 1}; break;
            case SliderDirection::RightToLeft: handle->anchorMin = {1 - v, 0}, handle->anchorMax = {1 - v, 1}; break;
            case SliderDirection::BottomToTop: handle->anchorMin = {0, v}, handle->anchorMax = {1, v}; break;
            case SliderDirection::TopToBottom: handle->anchorMin = {0, 1 - v}, handle->anchorMax = {1, 1 - v}; break;
        }
    }
}

Rect Slider::TrackRect() const {
    // The fill stretches across its parent: that is the track. Without a fill, the slider's own rectangle.
    const RectTransform* fill = fillRect.Get();
    const Transform* parent = fill ? fill->GetTransform().Parent() : nullptr;
    const RectTransform* track = parent ? parent->GetObject().GetComponentInParent<RectTransform>() : nullptr;
    if (!track) track = GetComponent<RectTransform>();
    return track ? track->ScreenRect() : Rect{};
}

float Slider::ValueAt(Vec2 screen) const {
    const Rect track = TrackRect();
    const bool horizontal = Horizontal(direction);
    const float length = horizontal ? track.width : track.height;
    if (length <= 0) return value;
    float t = horizontal ? (screen.x - track.x) / length : (track.y + track.height - screen.y) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    return minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue);
}

void Slider::Update() {
    UiModule* ui = GetWorld().FindSystem<UiModule>();
    InputSystem* input = GetWorld().FindSystem<InputSystem>();
    if (!ui || !input || !interactable || !CanvasGroup::InteractableOf(GetObject())) {
        dragPointer_.reset();
        wasSelected_ = false;
        return;
    }
    for (const PointerEvent& e : input->PointerEvents()) Follow(e, *ui);
    StepByKeys(*input, *ui);
}

void Slider::Follow(const PointerEvent& e, UiModule& ui) {
    if (!dragPointer_) {
        if (e.phase != PointerPhase::Down) return;
        // The topmost graphic under the pointer decides, so whatever covers the slider wins.
        const Graphic* hit = ui.GraphicAt(e.viewPosition);
        if (!hit || hit->GetObject().GetComponentInParent<Slider>() != this) return;
        dragPointer_ = e.pointerId;
        const RectTransform* handle = handleRect.Get();
        const bool onHandle = handle && handle->GetObject().ActiveInHierarchy() && handle->ScreenRect().Contains(e.viewPosition);
        grabOffset_ = onHandle ? e.viewPosition - handle->ScreenRect().Center() : Vec2{};
    } else if (*dragPointer_ != e.pointerId) {
        return;
    }
    SetValue(ValueAt(e.viewPosition - grabOffset_));
    if (e.phase == PointerPhase::Up) dragPointer_.reset();
}

void Slider::StepByKeys(const InputSystem& input, UiModule& ui) {
    Button* own = GetComponent<Button>();
    if (!own || !own->navigable || !own->IsUsable()) {
        wasSelected_ = false;
        return;
    }
    bool selected = ui.Selected() == own;
    // The interface's navigation has already acted on this frame's arrows: one along the slider
    // moves its value instead, and the selection stays (or comes back) here.
    const int push = wasSelected_ ? Push(input, Horizontal(direction)) : 0;
    if (push != 0) {
        const float range = std::abs(maxValue - minValue);
        const float step = keyStep > 0 ? keyStep : wholeNumbers ? std::max(1.0f, std::round(range / 10)) : range / 10;
        // The fill's end follows the arrow: right grows a left-to-right fill, up a bottom-to-top one.
        const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
        const float sign = (maxValue >= minValue ? 1.0f : -1.0f) * static_cast<float>(reversed ? -push : push);
        SetValue(value + sign * step);
        if (!selected) ui.Select(own);
        selected = true;
    }
    wasSelected_ = selected;
}

void Slider::OnDisable() {
    dragPointer_.reset();
    wasSelected_ = false;
}

}  // namespace engine
