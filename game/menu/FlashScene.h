// The splash: waits, then loads the next scene behind a progress bar.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class FlashScene : public engine::Behaviour {
public:
    std::string sceneLoad = "scene name";
    float delay = 2;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;

protected:
    void Start() override;

private:
    engine::Routine LoadAfterDelay();
};
