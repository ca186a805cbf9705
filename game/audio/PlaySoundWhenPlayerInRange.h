// A sound heard only while the hero is near its object.
#pragma once

#include "audio/ProximitySound.h"

class PlaySoundWhenPlayerInRange : public ProximitySound {
public:
    /// Audible while the hero is nearer than playDistancePlayer, silent otherwise.
    void CheckingPlayer();

protected:
    void Start() override;
};
