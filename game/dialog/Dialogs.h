// One line of a conversation, and a character's set of portraits.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

struct Dialogs {
    /// Portraits shown for this line; without a left one the playing hero's own shows.
    engine::Asset<engine::Sprite> leftIcon;
    engine::Asset<engine::Sprite> rightIcon;
    /// The left side speaks this line.
    bool isLeftFirst = false;
    /// A localisation key, replaced by its text when the spot starts.
    std::string messages;
    /// Played when the line shows.
    engine::Asset<engine::AudioClip> soundMessages;
};

struct PlayerImage {
    /// The character's number.
    int ID = 0;
    engine::Asset<engine::Sprite> Normal;
    engine::Asset<engine::Sprite> Cry;
    engine::Asset<engine::Sprite> Sad;
    engine::Asset<engine::Sprite> Smile;
    engine::Asset<engine::Sprite> Angry;
};
