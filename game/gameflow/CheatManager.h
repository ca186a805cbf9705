// A testers' panel that grants coins and lives and unlocks levels.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

class CheatManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> livesText;

    void Add_Gold(int count);
    void Add_Lives(int count);
    /// Opens the first thirty levels and reloads the scene at once.
    void UnlockLevels();
    /// Shows the saved coins and lives.
    void RefreshUI();

protected:
    void Start() override { RefreshUI(); }
};
