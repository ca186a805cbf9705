// Buttons: holder and hover counts, bound calls and the state shown on the target graphic.
#include "engine/ui/Button.h"

#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

ENGINE_ENUM(ButtonTransition, None, ColorTint, SpriteSwap);

ENGINE_CLASS(Button, engine::Component) {
    FIELD(interactable);
    FIELD(targetGraphic);
    FIELD(transition);
    FIELD(normalColor);
    FIELD(highlightedColor);
    FIELD(pressedColor);
    FIELD(disabledColor);
    FIELD(highlightedSprite);
    FIELD(pressedSprite);
    FIELD(disabledSprite);
    FIELD(navigable);
    FIELD(backButton);
    FIELD(focusColor);
    FIELD(focusWidth);
    FIELD(onClick);
    FIELD(onPress);
    FIELD(onRelease);
    FIELD(onEnter);
    FIELD(onExit);
    METHOD(Click);
}

// Appends without looking for duplicates: adding the same target and method twice leaves two
// entries in onClick.
void Button::AddClick(Object* target, std::string method, MethodArg argument) {
    UiCall call;
    call.target = target;
    call.method = std::move(method);
    call.typedArgument = std::move(argument);
    onClick.push_back(std::move(call));
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(GetObject()); }

bool Button::IsUsable() const { return IsActiveAndEnabled() && !IsPendingDestroy() && IsInteractable(); }

// The order of the tests is the priority: disabled beats pressed, and pressed beats highlighted. A
// button with one holder and one hover is Pressed; once released it is Highlighted while the
// pointer stays or selected_ is set.
ButtonState Button::State() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    if (holders_ > 0) return ButtonState::Pressed;
    if (hovers_ > 0 || selected_) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

// Runs the calls whatever the state is; neither interactable nor IsUsable() is consulted here.
void Button::Click() { InvokeAll(onClick, &GetObject()); }

void Button::Awake() {
    // A graphic set in the data wins. If the object has none either, the target stays null and
    // ApplyState does nothing.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    // A hidden hold control must not stay held: its release still goes out.
    const bool held = holders_ > 0, hovered = hovers_ > 0;
    // The counts are cleared before the calls go out, so a bound method that asks for State() no
    // longer sees the button held. A PointerUp arriving later finds 0 and sends no second release.
    holders_ = hovers_ = 0;
    if (held) InvokeAll(onRelease, &GetObject());
    if (hovered) InvokeAll(onExit, &GetObject());
    if (Graphic* g = targetGraphic.Get()) {
        g->stateTint_ = Color::White();
        g->stateSprite_ = nullptr;
    }
}

void Button::PointerEnter() {
    // Counts pointers, so onEnter goes out for the first one only. With two pointers over the
    // button, the first exit takes the count from 2 to 1 silently and the second, from 1 to 0,
    // sends onExit.
    if (hovers_++ == 0) InvokeAll(onEnter, &GetObject());
}

void Button::PointerExit() {
    // The test for a positive count drops an exit that comes after OnDisable has reset it; the
    // count cannot go negative.
    if (hovers_ > 0 && --hovers_ == 0) InvokeAll(onExit, &GetObject());
}

void Button::PointerDown() {
    if (holders_++ == 0) InvokeAll(onPress, &GetObject());
}

void Button::PointerUp() {
    // The release goes out when the last holder lets go, and an up without a matching down is
    // ignored.
    if (holders_ > 0 && --holders_ == 0) InvokeAll(onRelease, &GetObject());
}

void Button::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    const ButtonState state = State();
    // Both overrides are reset first, so nothing from an earlier state or another transition kind
    // is left on the graphic.
    g->stateTint_ = Color::White();
    g->stateSprite_ = nullptr;
    if (transition == ButtonTransition::ColorTint) {
        switch (state) {
            case ButtonState::Normal: g->stateTint_ = normalColor; break;
            case ButtonState::Highlighted: g->stateTint_ = highlightedColor; break;
            case ButtonState::Pressed: g->stateTint_ = pressedColor; break;
            case ButtonState::Disabled: g->stateTint_ = disabledColor; break;
        }
    } else if (transition == ButtonTransition::SpriteSwap) {
        // Normal has no swap sprite: the pointer is null and stateSprite_ keeps the null set
        // above.
        const Asset<Sprite>* swap = state == ButtonState::Highlighted ? &highlightedSprite
                                  : state == ButtonState::Pressed     ? &pressedSprite
                                  : state == ButtonState::Disabled    ? &disabledSprite
                                                                      : nullptr;
        if (swap) g->stateSprite_ = swap->Get();
    }
}

}  // namespace engine
