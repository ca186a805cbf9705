// Shows and hides the help panel.
#include "menu/MainMenuHelper.h"

// Both methods switch the active flag of the Helper object and do nothing when the reference is
// empty; Start hides it whatever state the scene gave it.
void MainMenuHelper::Start() { HideHelper(); }

void MainMenuHelper::ShowHelper() {
    if (engine::Object* panel = Helper.Get()) panel->SetActive(true);
}

void MainMenuHelper::HideHelper() {
    if (engine::Object* panel = Helper.Get()) panel->SetActive(false);
}

ENGINE_CLASS(MainMenuHelper, engine::Behaviour) {
    FIELD(Helper);
    METHOD(ShowHelper);
    METHOD(HideHelper);
}
