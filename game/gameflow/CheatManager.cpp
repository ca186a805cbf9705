// Granting progress from the cheat panel.
#include "gameflow/CheatManager.h"

#include "engine/World.h"
#include "gameflow/GlobalValue.h"

void CheatManager::Add_Gold(int count) {
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + count);
    RefreshUI();
}

void CheatManager::Add_Lives(int count) {
    GlobalValue::SaveLives(GlobalValue::SaveLives() + count);
    RefreshUI();
}

void CheatManager::UnlockLevels() {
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
