// The on-screen controls fade away while the player uses keys or a pad, and come back at a touch.
#pragma once

#include "engine/Component.h"

namespace engine {
class CanvasGroup;
}

class OnScreenControls : public engine::Behaviour {
public:
    /// Opacity change per second of real time while fading in or out.
    float fadeSpeed = 4;

    /// True while the controls are wanted on screen (a finger was the last input).
    bool Shown() const { return shown_; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::CanvasGroup* group_ = nullptr;
    bool shown_ = true;
};
