// Buttons: pointer and keyboard presses turned into bound calls, with a visual state.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCall.h"

namespace engine {

/// How a button shows its state on its target graphic.
enum class ButtonTransition {
    None,
    ColorTint,   ///< The graphic's colour times the state's colour.
    SpriteSwap,  ///< The state's sprite replaces the image's (when set).
};

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

/// A pressable widget. A pointer going down on it presses it and going up releases it; the
/// release is a click when the pointer is still over it. Each pointer counts: with two
/// fingers on it, it is released when the last one lifts (press-and-hold controls).
/// Events, in order for a tap: onEnter, onPress, onRelease, onClick, onExit.
class Button : public Component {
public:
    bool interactable = true;
    /// The graphic that shows the state; the Graphic on the button's object when unset.
    Ref<Graphic> targetGraphic;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Asset<Sprite> highlightedSprite;
    Asset<Sprite> pressedSprite;
    Asset<Sprite> disabledSprite;
    /// Arrows, d-pad and stick can move the keyboard selection onto it.
    bool navigable = true;
    /// Escape or the pad's B clicks the topmost such button on screen.
    bool backButton = false;
    /// The ring drawn around the button while the keyboard or pad has it selected (alpha 0:
    /// none), `focusWidth` canvas units wide.
    Color focusColor{1, 0.84f, 0.2f, 1};
    float focusWidth = 6;

    std::vector<UiCall> onClick;
    std::vector<UiCall> onPress;
    std::vector<UiCall> onRelease;
    std::vector<UiCall> onEnter;
    std::vector<UiCall> onExit;

    /// Binds `method` of `target` (with an optional argument) to the click.
    void AddClick(Object* target, std::string method, MethodArg argument = {});
    /// True when interactable here and not forbidden by a canvas group above.
    bool IsInteractable() const;
    /// Active, enabled and interactable: it can take presses now.
    bool IsUsable() const;
    /// True while some pointer holds it down.
    bool IsHeld() const { return holders_ > 0; }
    /// True while some pointer is over it.
    bool IsHovered() const { return hovers_ > 0; }
    ButtonState State() const;
    /// Runs the click calls (also what Enter does on the selected button).
    void Click();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class UiModule;
    void PointerEnter();
    void PointerExit();
    void PointerDown();
    void PointerUp();
    /// Shows the state on the target graphic.
    void ApplyState();

    int holders_ = 0;
    int hovers_ = 0;
    bool selected_ = false;
};

}  // namespace engine
