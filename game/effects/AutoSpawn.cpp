/*
 * Runs a chain of delayed spawns: Play schedules Spawn by name, and Spawn makes one copy and calls
 * Play again until the count is reached or the level is no longer being played.
 */
#include "effects/AutoSpawn.h"

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"

void AutoSpawn::Start() {
    if (autoSpawn) Play();
    // Clearing the count after Play loses nothing, as Play only schedules the first step.
    counter = 0;
}

void AutoSpawn::Play() { Invoke("Spawn", engine::Random::Range(TimeMin, TimeMax)); }

void AutoSpawn::Spawn() {
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
    if (!SpawnObjects.empty()) {
        const engine::Ref<engine::Object>& pick = SpawnObjects[engine::Random::Range(0, static_cast<int>(SpawnObjects.size()))];
        if (const engine::Object* t = pick.Get())
            GetWorld().Instantiate(*t, GetTransform().Position(), engine::Quat::Identity());
    }
    ++counter;
    const GameManager* game = GameManager::Instance.Get();
    const bool playing = game && game->State == GameManager::GameState::Playing;
    // With a maximum of 7, the seventh step brings counter to 7 and ends the chain. A chain that
    // ends outside play needs a new call to Play.
    if (maxItemsSpawned >= 1 && counter < maxItemsSpawned && playing) Play();
}

ENGINE_CLASS(AutoSpawn, engine::Behaviour) {
    FIELD(SpawnObjects);
    FIELD(maxItemsSpawned);
    FIELD(counter);
    FIELD(autoSpawn);
    FIELD(TimeMin);
    FIELD(TimeMax);
    FIELD(spawnSound);
    FIELD(spawnSoundVolume);
    METHOD(Play);
    METHOD(Spawn);
}
