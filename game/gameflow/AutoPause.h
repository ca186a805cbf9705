// Pauses the level when the app goes to the background, and on Escape.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class AutoPause : public engine::Behaviour {
public:
    /// Panels during which no automatic pause is made (game over, finish, continue offer ...).
    std::vector<engine::Ref<engine::Object>> uiObjects;

    /// Pauses through the menus unless a listed panel, or the pause panel itself, is up.
    void OpenMenu();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
};
