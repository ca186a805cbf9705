// Listens to its own button's pointer events.
#include "ui/BtnPressFX.h"

#include "engine/ui/Button.h"

// Hooks two handlers of this object to its button's enter and exit events by name, and they switch
// the animator's "holding" flag on and off. An animator assigned beforehand is kept; otherwise the
// object's own is used.
void BtnPressFX::Start() {
    if (!btnAnim) btnAnim = GetComponent<engine::Animator>();
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onEnter.push_back({&GetObject(), "OnPointerEnter", {}, {}});
    button->onExit.push_back({&GetObject(), "OnPointerExit", {}, {}});
}

void BtnPressFX::OnPointerEnter() {
    if (engine::Animator* anim = btnAnim.Get()) anim->SetBool("holding", true);
}

void BtnPressFX::OnPointerExit() {
    if (engine::Animator* anim = btnAnim.Get()) anim->SetBool("holding", false);
}

ENGINE_CLASS(BtnPressFX, engine::Behaviour) {
    FIELD(btnAnim);
    METHOD(OnPointerEnter);
    METHOD(OnPointerExit);
}
