// Ledges that appear in turn: two consecutive ones are shown at a time, stepping every
// `showTime` seconds.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"

class ShowHidePlatformer : public engine::Behaviour {
public:
    SoundManager::Clip sound;
    std::vector<engine::Ref<engine::Object>> platformers;
    float showTime = 1;
    float timer = 0;
    int current = 0;
    engine::Ref<engine::AudioSource> ASource;
    bool isStop = false;  ///< Freezes the cycle.

    /// Shows step `i`: ledge i and the one before it (the last one before the first).
    void ShowPlatformer(int i);

protected:
    void Start() override;
    void Update() override;
};
