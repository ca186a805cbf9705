// One panel of a story comic: its text, how long it stays, and what it plays or shows.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"

struct SceneData {
    /// Localisation key of the panel's text.
    std::string message;
    float sceneLengthTime = 3;
    bool stopBackgroundMusic = false;
    engine::Ref<engine::Object> activeObj;
    engine::Asset<engine::AudioClip> sound;
};
