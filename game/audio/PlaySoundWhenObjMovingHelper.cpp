// Checks ten times a second whether its object moved and the hero is within reach.
#include "audio/PlaySoundWhenObjMovingHelper.h"

#include "engine/Transform.h"

// Has InvokeRepeating call the check by name, and turns the silent loop up or down by comparing
// the object's position with the lastPos left by the check before.
ENGINE_CLASS(PlaySoundWhenObjMovingHelper, ProximitySound) { METHOD(CheckingMoving); }

void PlaySoundWhenObjMovingHelper::Start() {
    StartSilentLoop();
    lastPos = GetTransform().Position();
    InvokeRepeating("CheckingMoving", 0, 0.1f);
}

void PlaySoundWhenObjMovingHelper::CheckingMoving() {
    const engine::Vec3 position = GetTransform().Position();
    const engine::Transform* player = FindPlayer();
    if (engine::Vec3::Distance(position, lastPos) == 0 || !player) {
        SetAudible(false);
    } else {
        const engine::Vec3 playerPosition = player->Position();
        const float planar = engine::Vec2::Distance({position.x, position.y}, {playerPosition.x, playerPosition.y});
        SetAudible(planar < playDistancePlayer);
    }
    // Updated on silent checks too, so movement is measured over one interval, not since the sound
    // was last heard.
    lastPos = position;
}
