// Resetting or unlocking progress from a menu button.
#include "gameflow/ResetData.h"

#include <climits>

#include "audio/SoundManager.h"
#include "contracts/ICharacterHolder.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "gameflow/GlobalValue.h"

void ResetData::Start() {
    // The picked character may name a template of the previous run: pick again from the store.
    if (ICharacterHolder* holder = GetWorld().FindObjectOfType<ICharacterHolder>()) holder->GetPickedCharacter();
}

void ResetData::ReloadScene() {
    GetWorld().Scenes().LoadAsync(GetWorld().Scenes().ActiveName());
    SoundManager::Click();
}

void ResetData::Reset() {
    engine::Prefs::DeleteAll();
    ReloadScene();
}

void ResetData::UnlockAll() {
    engine::Prefs::SetInt(GlobalValue::WorldReached, INT_MAX);
    GlobalValue::LevelHighest(9999);
    ReloadScene();
}

ENGINE_CLASS(ResetData, engine::Behaviour) {
    METHOD(Reset);
    METHOD(UnlockAll);
}
