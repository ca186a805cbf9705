// Escape toggles the pause menu; leaving the app opens it unless a panel is already up.
#include "gameflow/AutoPause.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "ui/MenuManager.h"

namespace {
bool IsUp(const engine::Ref<engine::Object>& panel) {
    const engine::Object* o = panel.Get();
    return o && o->ActiveInHierarchy();
}
}  // namespace

void AutoPause::Update() {
    if (!engine::Input::KeyPressed(engine::KeyCode::Escape)) return;
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->Pause();
}

void AutoPause::OnApplicationPause(bool paused) {
    if (paused) OpenMenu();
}

void AutoPause::OpenMenu() {
    MenuManager* menu = MenuManager::Instance.Get();
    if (!menu) return;
    // The pause menu is a toggle: opening it while it is up would resume the game.
    if (IsUp(menu->GamePause) || std::any_of(uiObjects.begin(), uiObjects.end(), IsUp)) return;
    menu->Pause();
}

ENGINE_CLASS(AutoPause, engine::Behaviour) {
    FIELD(uiObjects);
    METHOD(OpenMenu);
}
