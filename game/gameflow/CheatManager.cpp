// Granting progress from the cheat panel.
#include "gameflow/CheatManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "gameflow/GlobalValue.h"

// Adds to the saved coins and lives and raises the unlocked level, but only where the developer
// preference is set. Each of the three cheats asks Allowed first, so it refuses even if it is
// called while the panel is hidden. The grants then read, add and write back through GlobalValue,
// and RefreshUI reads the stored values again for the labels.
bool CheatManager::Enabled() { return engine::Prefs::GetInt(kDeveloperMode, 0) == 1; }

void CheatManager::Awake() {
    if (!Enabled()) GetObject().SetActive(false);
}

bool CheatManager::Allowed(const char* operation) const {
    if (Enabled()) return true;
    engine::Log::Warning(std::string("Cheat ") + operation + " ignored: this is not a developer's machine", &GetObject());
    return false;
}

void CheatManager::Add_Gold(int count) {
    if (!Allowed("Add_Gold")) return;
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + count);
    RefreshUI();
}

// A negative count takes lives away, but the setter stops at zero: 2 lives and a count of -5 store
// 0. Coins have no such floor.
void CheatManager::Add_Lives(int count) {
    if (!Allowed("Add_Lives")) return;
    GlobalValue::SaveLives(GlobalValue::SaveLives() + count);
    RefreshUI();
}

void CheatManager::UnlockLevels() {
    if (!Allowed("UnlockLevels")) return;
    GlobalValue::LevelHighest(30);
    GetWorld().Scenes().Load(GetWorld().Scenes().ActiveIndex());
}

void CheatManager::RefreshUI() {
    if (engine::Text* gold = goldText.Get()) gold->text = "Gold : " + std::to_string(GlobalValue::SavedCoins());
    if (engine::Text* lives = livesText.Get()) lives->text = "Lives : " + std::to_string(GlobalValue::SaveLives());
}

ENGINE_CLASS(CheatManager, engine::Behaviour) {
    FIELD(goldText);
    FIELD(livesText);
    METHOD(Add_Gold);
    METHOD(Add_Lives);
    METHOD(UnlockLevels);
    METHOD(RefreshUI);
}
