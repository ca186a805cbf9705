// A launcher that periodically sends a pathed projectile to a fixed destination while playing.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PathedProjectileSpawner : public engine::Behaviour {
public:
    /// Given to each projectile.
    engine::Ref<engine::Transform> Destination;
    /// What it launches (a template carrying a PathedProjectile).
    engine::Ref<engine::Object> Projectile;
    /// Created at the spawner on each launch.
    engine::Ref<engine::Object> SpawnEffect;
    SoundManager::Clip spawnSound;
    float spawnSoundVolume = 0.5f;
    float speed = 0;
    /// Between launches, seconds.
    float fireRate = 0;
    /// Game time of the last launch.
    float nextFireRate = 0;

protected:
    void Start() override;
    void Update() override;
};
