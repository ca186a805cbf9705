// The typewriter on a text: types its message letter by letter in game time.
#pragma once

#include <string>

#include "contracts/ITextTyper.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Asset.h"
#include "engine/ui/Text.h"

class TextTyper : public engine::Behaviour, public ITextTyper {
public:
    /// Seconds per letter, in scaled time: a pause holds the typing.
    float letterPause = 0.01f;
    /// Played in turn every few letters, when set.
    engine::Asset<engine::AudioClip> typeSound1;
    engine::Asset<engine::AudioClip> typeSound2;
    /// Taken from its own object.
    engine::Ref<engine::Text> text;
    /// What it is typing.
    std::string message;
    /// What to type when it starts; empty types the text the widget holds.
    std::string textComp;

    /// Sets what it types when it starts.
    void Init(const std::string& _text) { textComp = _text; }
    void Reset(const std::string& _message) override;
    /// True once the whole message shows.
    bool IsDone() const { return done_; }
    /// Shows the whole message at once.
    void Finish();

protected:
    void Start() override;

private:
    engine::Text* Widget();
    engine::Routine Type();
    bool done_ = false;
};
