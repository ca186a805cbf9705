// Summons copies of a minion onto the ground in front of its caller, a few at a time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"

class EnemyCallMinion : public engine::Behaviour {
public:
    engine::Ref<engine::Object> minion;
    engine::LayerMask layerAsGround;
    float delayCallMin = 3;
    float delayCallMax = 6;
    float distanceMin = 1;
    float distanceMax = 3;
    int numberMinionMax = 3;
    float lastCallTime = 0;
    bool isSpawning = false;
    float delaySpawn = 0;
    std::vector<engine::Ref<engine::Object>> listEnemy;

    /// Minions summoned so far that still exist and are active.
    int numberEnemyLive() const;
    bool CanCallMinion() const;
    void CallMinion(bool isFacingRight);
    /// The retry 0.1 s after a call found no ground (called by name).
    void CallMinionAgain();

protected:
    void Start() override;

private:
    bool lastFacingRight_ = true;
};
