// The HUD's speedrun timer: the level's playing time, shown when the player turns it on.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"

class SpeedrunTimer : public engine::Behaviour {
public:
    /// Seconds of play since the level started; pauses and menus do not count.
    float elapsed = 0;
    /// Taken from its own object.
    engine::Ref<engine::Text> text;

    /// "m:ss.cc", e.g. "1:05.25".
    static std::string Format(float seconds);

protected:
    void Start() override;
    void Update() override;
};
