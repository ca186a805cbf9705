// Opens and closes the missing-coins popup; it starts closed.
#include "ui/NotEnoughCoins.h"

engine::Ref<NotEnoughCoins> NotEnoughCoins::Instance;

// Both shared references are set here, ahead of the hiding that Start does.
void NotEnoughCoins::Awake() {
    Instance = this;
    Popup = this;
}

void NotEnoughCoins::Start() { Close(); }

// With no Panel to resolve, opening and closing both do nothing.
void NotEnoughCoins::ShowUp() {
    if (engine::Object* panel = Panel.Get()) panel->SetActive(true);
}

void NotEnoughCoins::Close() {
    if (engine::Object* panel = Panel.Get()) panel->SetActive(false);
}

ENGINE_CLASS(NotEnoughCoins, engine::Behaviour) {
    FIELD(Panel);
    METHOD(ShowUp);
    METHOD(Close);
}
