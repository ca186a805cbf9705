// Checks ten times a second whether the hero is within reach, in all three axes.
#include "audio/PlaySoundWhenPlayerInRange.h"

#include "engine/Transform.h"

ENGINE_CLASS(PlaySoundWhenPlayerInRange, ProximitySound) { METHOD(CheckingPlayer); }

void PlaySoundWhenPlayerInRange::Start() {
    StartSilentLoop();
    InvokeRepeating("CheckingPlayer", 0, 0.1f);
}

void PlaySoundWhenPlayerInRange::CheckingPlayer() {
    const engine::Transform* player = FindPlayer();
    SetAudible(player && engine::Vec3::Distance(player->Position(), GetTransform().Position()) < playDistancePlayer);
}
