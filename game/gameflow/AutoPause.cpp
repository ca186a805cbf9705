// Escape toggles the pause menu; leaving the app opens it unless a panel is already up.
#include "gameflow/AutoPause.h"

#include <algorithm>

#include "contracts/IMenuManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"

namespace {
bool IsUp(const engine::Object* o) { return o && o->ActiveInHierarchy(); }
bool IsRefUp(const engine::Ref<engine::Object>& panel) { return IsUp(panel.Get()); }
}  // namespace

void AutoPause::Update() {
    if (!engine::Input::KeyPressed(engine::KeyCode::Escape)) return;
    if (IMenuManager* menu = GetWorld().FindObjectOfType<IMenuManager>()) menu->Pause();
}

void AutoPause::OnApplicationPause(bool paused) {
    if (paused) OpenMenu();
}

void AutoPause::OpenMenu() {
    IMenuManager* menu = GetWorld().FindObjectOfType<IMenuManager>();
    if (!menu) return;
    // The pause menu is a toggle: opening it while it is up would resume the game.
    if (IsUp(menu->PausePanel()) || std::any_of(uiObjects.begin(), uiObjects.end(), IsRefUp)) return;
    menu->Pause();
}

ENGINE_CLASS(AutoPause, engine::Behaviour) {
    FIELD(uiObjects);
    METHOD(OpenMenu);
}
