// A sound heard only while its object moves and the hero is near, measured in the plane.
#pragma once

#include "audio/ProximitySound.h"

class PlaySoundWhenObjMovingHelper : public ProximitySound {
public:
    /// Where the object was at the previous check.
    engine::Vec3 lastPos;

    /// Silent at rest; while moving, audible when the hero is nearer than playDistancePlayer.
    void CheckingMoving();

protected:
    void Start() override;
};
