// Menu tool that wipes the saved progress or unlocks every level, then reloads the scene.
#pragma once

#include "engine/Component.h"

class ResetData : public engine::Behaviour {
public:
    /// Deletes every saved key and reloads the active scene.
    void Reset();
    /// Opens every world and level and reloads the active scene.
    void UnlockAll();

protected:
    void Start() override;

private:
    void ReloadScene();
};
