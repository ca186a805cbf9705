// A press while an effect runs is ignored; a missing method on the target is no error.
#include "ui/DartButtonUI.h"

#include "engine/ui/Button.h"
#include "ui/DartButtonManager.h"

void DartButtonUI::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->AddClick(&GetObject(), "OnClick");
}

void DartButtonUI::OnClick() {
    DartButtonManager* manager = DartButtonManager::Instance.Get();
    if (!manager || !manager->SpawnDartFX()) return;
    engine::Ref<DartButtonUI> self = this;
    DartButtonManager::Subscribe(this, [self] {
        if (DartButtonUI* button = self.Get()) button->CallFunction();
    });
    if (!manager->isWorking) manager->CallButtonAction();  // no effect was shown
}

void DartButtonUI::CallFunction() {
    DartButtonManager::Unsubscribe(this);
    if (engine::Object* receiver = target.Get()) receiver->SendMessage(message, setValue);
}

void DartButtonUI::OnDestroy() { DartButtonManager::Unsubscribe(this); }

ENGINE_CLASS(DartButtonUI, engine::Behaviour) {
    FIELD(target);
    FIELD(message);
    FIELD(setValue);
    METHOD(OnClick);
    METHOD(CallFunction);
}
