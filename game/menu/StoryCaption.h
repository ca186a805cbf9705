// The story comic's caption typewriter: types a caption into its text, letter by letter.
#pragma once

#include <string>

#include "contracts/ITextTyper.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/ui/Text.h"

class StoryCaption : public engine::Behaviour, public ITextTyper {
public:
    /// Seconds per letter, in scaled time.
    float letterPause = 0.03f;
    /// Played at every few letters typed, when set.
    engine::Asset<engine::AudioClip> typeSound;
    /// Taken from its own object.
    engine::Ref<engine::Text> text;
    /// What it is typing.
    std::string message;

    void Reset(const std::string& newMessage) override;

private:
    engine::Routine Type();
};
