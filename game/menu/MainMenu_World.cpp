// A world tab reads the world reached when it starts.
#include "menu/MainMenu_World.h"

#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "gameflow/GlobalValue.h"

// Locks the tab once, at start, when its number is above the saved world reached (1 when none is
// saved); an open tab's button keeps its own setting.
void MainMenu_World::Start() {
    const bool locked = worldNumber > engine::Prefs::GetInt(GlobalValue::WorldReached, 1);
    if (engine::Object* overlay = Locked.Get()) overlay->SetActive(locked);
    if (engine::Button* button = GetComponent<engine::Button>(); button && locked) button->interactable = false;
}

ENGINE_CLASS(MainMenu_World, engine::Behaviour) {
    FIELD(worldNumber);
    FIELD(Locked);
}
