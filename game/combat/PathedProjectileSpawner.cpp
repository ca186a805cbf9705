// The launch rhythm of the pathed spawner.
#include "combat/PathedProjectileSpawner.h"

#include "combat/PathedProjectile.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"

// Launches a projectile towards the destination at a fixed interval while the game is in its
// Playing state. Starting the timer at the current time makes the first launch wait one full
// fireRate instead of coming at once.
void PathedProjectileSpawner::Start() { nextFireRate = engine::Time::GameTime(); }

void PathedProjectileSpawner::Update() {
    const GameManager* game = GameManager::Instance.Get();
    if (!game || game->State != GameManager::GameState::Playing) return;
    const float now = engine::Time::GameTime();
    // nextFireRate is the time of the last launch: with a fireRate of 2, one at 5.0 is followed by
    // the next at 7.0 or the first frame after it. A rate of 0 launches every frame.
    if (now < nextFireRate + fireRate) return;
    nextFireRate = now;
    const engine::Vec3 at = GetTransform().Position();
    if (Projectile) {
        engine::Object* shot = GetWorld().Instantiate(*Projectile, at, engine::Quat::Identity());
        if (auto* pathed = shot->GetComponent<PathedProjectile>()) pathed->Initalize(Destination.Get(), speed);
    }
    if (SpawnEffect) GetWorld().Instantiate(*SpawnEffect, at, engine::Quat::Identity());
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

ENGINE_CLASS(PathedProjectileSpawner, engine::Behaviour) {
    FIELD(Destination);
    FIELD(Projectile);
    FIELD(SpawnEffect);
    FIELD(spawnSound);
    FIELD(spawnSoundVolume);
    FIELD(speed);
    FIELD(fireRate);
    FIELD(nextFireRate);
}
