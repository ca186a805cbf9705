// A hero that answers the IPlayer face and does nothing else; it records its holds. Tests that
// need the scene's hero found by the flow manager create it before the GameManager.
#pragma once

#include <vector>

#include "contracts/IPlayer.h"

namespace testing_support {

class StubPlayer : public IPlayer {
public:
    std::vector<bool> holds;
    bool held = false;
    int CharacterID() const override { return 1; }
    int CurrentHealth() const override { return 1; }
    int MaxHealth() const override { return 1; }
    void Kill() override {}
    void RespawnAt(engine::Vec2) override {}
    void GameFinish() override {}
    void Frozen(bool) override {}
    void PausePlayer(bool pause) override {
        holds.push_back(pause);
        held = pause;
    }
    void GiveHealth(int, engine::Object*) override {}
    void InitGodmode() override {}
    bool IsGodMode() const override { return false; }
    void SpeedBoost(float, float, bool) override {}
    void SetTripleDarts() override {}
    void SetVerticalVelocity(float) override {}
};

}  // namespace testing_support
