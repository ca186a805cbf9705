// The main menu's back steps, first match wins.
#include "menu/BackButton.h"

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "menu/KeyBindingPanel.h"
#include "menu/MainMenuHomeScene.h"

namespace {

// Update turns Escape, the app's back key or a fresh press of the pad's B into one call of
// BackButtonLogic, which closes the first open panel in a fixed order or, with none open, flips
// the quit prompt. A panel counts as open only while it is active in the hierarchy, so one under a
// hidden parent is passed over, and an empty reference counts as closed.
bool Up(const engine::Ref<engine::Object>& panel) {
    const engine::Object* o = panel.Get();
    return o && o->ActiveInHierarchy();
}

}  // namespace

void BackButton::Update() {
    // A pad's B is the back key too; its press is the edge of its hold.
    const bool padBack = GetWorld().GetSystem<engine::InputSystem>().PadHeld(engine::PadButton::B);
    const bool padPressed = padBack && !padBackHeld_;
    padBackHeld_ = padBack;
    if (engine::Input::KeyPressed(engine::KeyCode::Escape) || engine::Input::KeyPressed(engine::KeyCode::AppBack) ||
        padPressed)
        BackButtonLogic();
}

void BackButton::BackButtonLogic() {
    if (currentScene != Scene_En::MainMenu) return;
    MainMenuHomeScene* home = mainMenuController.Get();
    if (KeyBindingPanel* keys = keyBindings.Get(); keys && keys->GetObject().ActiveInHierarchy()) {
        // A panel that is waiting for a key still ends the chain here, so the same Escape can't
        // also close the settings beneath it.
        if (!keys->TakesBackKey()) keys->Close();
    } else if (Up(shop)) {
        if (home) home->OpenShop(false);
    } else if (Up(settings)) {
        if (home) home->OpenSettings(false);
    } else if (Up(levelSelect)) {
        if (home) home->OpenStartMenu();
    } else if (engine::Object* quit = quitObj.Get()) {
        quit->SetActive(!quit->ActiveSelf());
    }
}

ENGINE_ENUM(BackButton::Scene_En, MainMenu, GamePlay);

ENGINE_CLASS(BackButton, engine::Behaviour) {
    FIELD(currentScene);
    FIELD(quitObj);
    FIELD(mainMenuController);
    FIELD(shop);
    FIELD(settings);
    FIELD(levelSelect);
    FIELD(keyBindings);
    METHOD(BackButtonLogic);
}
