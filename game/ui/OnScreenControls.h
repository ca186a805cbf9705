// The on-screen controls fade away while the player uses keys or a pad, and come back at a touch.
#pragma once

#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"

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
    /// The group that fades; taken again from the object should it be replaced.
    engine::Ref<engine::CanvasGroup> group_;
    bool shown_ = true;
};
