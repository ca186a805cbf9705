// Makes copies of its templates where it stands, one at a time after random delays, while the
// level is played (hearts in an arena, lava bubbles).
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class AutoSpawn : public engine::Behaviour {
public:
    /// One of these is made at each step, chosen at random.
    std::vector<engine::Ref<engine::Object>> SpawnObjects;
    /// Steps in all; below 1 makes one and stops.
    int maxItemsSpawned = 7;
    /// Copies made so far.
    int counter = 0;
    /// Begin by itself when it starts (else something calls Play).
    bool autoSpawn = false;
    /// Each delay is drawn from [TimeMin, TimeMax] seconds.
    float TimeMin = 0;
    float TimeMax = 0;
    SoundManager::Clip spawnSound;
    float spawnSoundVolume = 0.5f;

    /// Makes the next copy after a random delay.
    void Play();
    /// Makes one copy and schedules the next while the level is played (called by name).
    void Spawn();

protected:
    void Start() override;
};
