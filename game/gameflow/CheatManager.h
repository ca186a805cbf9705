// A testers' panel that grants coins and lives and unlocks levels. It only works on a developer's
// machine, where the "DeveloperMode" preference is 1; for everyone else the panel hides itself
// and its operations do nothing, so no player reaches it by accident.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

class CheatManager : public engine::Behaviour {
public:
    static constexpr const char* kDeveloperMode = "DeveloperMode";
    /// Whether this machine is a developer's.
    static bool Enabled();

    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> livesText;

    void Add_Gold(int count);
    void Add_Lives(int count);
    /// Opens the first thirty levels and reloads the scene at once.
    void UnlockLevels();
    /// Shows the saved coins and lives.
    void RefreshUI();

protected:
    void Awake() override;
    void Start() override { RefreshUI(); }

private:
    // Whether an operation may run; logs the refusal when it may not.
    bool Allowed(const char* operation) const;
};
