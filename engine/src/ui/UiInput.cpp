// The interface's input: pointer events to buttons (several pointers at once) and menu keys.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "input/Gamepads.h"
#include "input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

constexpr float kStickPush = 0.5f;  // stick travel that counts as one step of the selection

// True when the stick crossed `kStickPush` towards `sign` this frame.
bool StickStep(const Gamepads& pads, PadAxis axis, float sign) {
    return pads.Axis(axis) * sign >= kStickPush && pads.PreviousAxis(axis) * sign < kStickPush;
}

// The direction the keys, d-pad or stick ask for this frame, in screen axes (y down).
Vec2 NavigationStep(const InputSystem& input) {
    const Keyboard& keys = input.Keys();
    const Gamepads& pads = input.Pads();
    if (keys.Pressed(KeyCode::LeftArrow) || pads.Pressed(PadButton::DPadLeft) || StickStep(pads, PadAxis::LeftX, -1))
        return {-1, 0};
    if (keys.Pressed(KeyCode::RightArrow) || pads.Pressed(PadButton::DPadRight) || StickStep(pads, PadAxis::LeftX, 1))
        return {1, 0};
    if (keys.Pressed(KeyCode::UpArrow) || pads.Pressed(PadButton::DPadUp) || StickStep(pads, PadAxis::LeftY, -1))
        return {0, -1};
    if (keys.Pressed(KeyCode::DownArrow) || pads.Pressed(PadButton::DPadDown) || StickStep(pads, PadAxis::LeftY, 1))
        return {0, 1};
    return {};
}

}  // namespace

Button* UiModule::Selected() const { return selected_.Get(); }

void UiModule::Select(Button* button) {
    if (Button* old = selected_.Get()) old->selected_ = false;
    selected_ = button;
    if (button) button->selected_ = true;
}

void UiModule::BeginFrame(World&) {
    Layout();
    DropUnusable();
    DeliverPointers();
    FocusShownPanels();
    Navigate();
}

UiModule::PointerState& UiModule::StateOf(int pointerId) {
    for (PointerState& s : pointers_)
        if (s.id == pointerId) return s;
    return pointers_.emplace_back(PointerState{pointerId, nullptr, nullptr});
}

void UiModule::Hover(PointerState& state, Button* target) {
    Button* old = state.hover.Get();
    if (old == target) return;
    state.hover = target;
    if (old) old->PointerExit();
    if (target) target->PointerEnter();
}

void UiModule::DropUnusable() {
    // A button that went away, was hidden or lost interactability lets its pointers go.
    for (PointerState& s : pointers_) {
        if (Button* b = s.pressed.Get(); b && !b->IsUsable()) {
            s.pressed = nullptr;
            b->PointerUp();
        }
        if (Button* b = s.hover.Get(); b && !b->IsUsable()) {
            s.hover = nullptr;
            b->PointerExit();
        }
    }
}

void UiModule::DeliverPointers() {
    auto* input = world_.FindSystem<InputSystem>();
    if (!input) return;
    for (const PointerEvent& e : input->PointerEvents()) {
        lastPointer_ = e.viewPosition;
        Button* target = ButtonAt(e.viewPosition);
        // Handlers may add pointer states; refer to this one by id, never by a held reference.
        Hover(StateOf(e.pointerId), target);
        if (e.phase == PointerPhase::Down && target) {
            StateOf(e.pointerId).pressed = target;
            target->PointerDown();
        } else if (e.phase == PointerPhase::Up) {
            PointerState& state = StateOf(e.pointerId);
            Button* pressed = state.pressed.Get();
            state.pressed = nullptr;
            if (pressed) {
                pressed->PointerUp();
                if (pressed == target && pressed->IsUsable()) pressed->Click();
            }
            // A lifted finger is gone: it leaves what it was over. The mouse stays where it is.
            if (e.pointerId != kMousePointerId) {
                Hover(StateOf(e.pointerId), nullptr);
                std::erase_if(pointers_, [id = e.pointerId](const PointerState& s) { return s.id == id; });
            }
        }
    }
}

Button* UiModule::TopLeft(size_t first, size_t end) const {
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = first; i < end && i < buttons_.size(); ++i) {
        Button* b = buttons_[i].button.Get();
        if (!b || !b->navigable || !b->IsUsable()) continue;
        const float score = buttons_[i].screen.y * 4 + buttons_[i].screen.x;
        if (score < bestScore) bestScore = score, best = b;
    }
    return best;
}

Button* UiModule::Neighbour(const Button* from, Vec2 direction) const {
    // Without a selection the first step picks the top-left button.
    if (!from) return TopLeft(0, buttons_.size());
    Rect origin{};
    for (const PlacedButton& p : buttons_)
        if (p.button.Get() == from) origin = p.screen;
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const PlacedButton& p : buttons_) {
        Button* b = p.button.Get();
        if (!b || b == from || !b->navigable || !b->IsUsable()) continue;
        const Vec2 d = p.screen.Center() - origin.Center();
        const float along = Vec2::Dot(d, direction);
        if (along <= 0.5f) continue;
        const float score = along + 2 * std::abs(d.x * direction.y - d.y * direction.x);
        if (score < bestScore) bestScore = score, best = b;
    }
    return best;
}

void UiModule::Navigate() {
    auto* input = world_.FindSystem<InputSystem>();
    if (!input) return;
    Button* selected = selected_.Get();
    if (selected && !(selected->IsUsable() && selected->navigable)) {
        Select(nullptr);
        selected = nullptr;
    }
    if (const Vec2 step = NavigationStep(*input); step.x != 0 || step.y != 0) {
        if (Button* next = Neighbour(selected, step)) Select(selected = next);
    }
    const Keyboard& keys = input->Keys();
    const Gamepads& pads = input->Pads();
    if (selected && (keys.Pressed(KeyCode::Return) || keys.Pressed(KeyCode::KeypadEnter) || pads.Pressed(PadButton::A)))
        selected->Click();
    if (keys.Pressed(KeyCode::Escape) || pads.Pressed(PadButton::B)) {
        // The topmost back button on screen answers.
        for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
            if (Button* b = it->button.Get(); b && b->backButton && b->IsUsable()) {
                b->Click();
                break;
            }
    }
}

}  // namespace engine
