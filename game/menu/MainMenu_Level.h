// One level button of the map: locked, the next to play (animated) or passed, with its scrolls.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class MainMenu_Level : public engine::Behaviour {
public:
    /// Opens loadSceneManualName (a story) in place of the gameplay scene.
    bool loadSceneManual = false;
    std::string loadSceneManualName = "story1";
    int levelNumber = 1;
    engine::Ref<engine::Object> imgLock;
    engine::Ref<engine::Object> imgOpen;
    engine::Ref<engine::Object> imgPass;
    engine::Ref<engine::Text> TextLevel;
    bool disableStarGroup = false;
    engine::Ref<engine::Object> StarGroup;
    engine::Ref<engine::Object> Star1;
    engine::Ref<engine::Object> Star2;
    engine::Ref<engine::Object> Star3;
    /// False for a level whose map is not in the game yet: its button stays locked.
    bool hasMap = true;

    /// Plays the level (the button).
    void LoadScene();

protected:
    void Start() override;
};
