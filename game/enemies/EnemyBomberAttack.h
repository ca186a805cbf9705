// The kamikaze module of a bomber: once armed, a hero within reach starts a short blinking
// run-up, then the bomber's mine goes off where it stands and takes the bomber with it.
#pragma once

#include "audio/SoundManager.h"
#include "enemies/IEnemyBomber.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Routine.h"

class Enemy;

class EnemyBomberAttack : public engine::Behaviour, public IEnemyBomber {
public:
    engine::LayerMask targetPlayer;
    /// Centre of the reach check; the own transform when unset.
    engine::Ref<engine::Transform> checkPoint;
    float checkRadius = 2;
    /// The mine template (a Miner) created by the blast.
    engine::Ref<engine::Object> enemyBomb;
    int damageMax = 100;
    float damageRadius = 5;
    bool allowCheckTarget = false;
    float delayBlowUp = 1;
    SoundManager::Clip soundActiveBomb;
    bool isBlowingUp = false;
    bool isBlewUp = false;
    engine::Ref<Enemy> ownerEnemy;

    void Attack() override;
    void BlowUp() override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine BlowUpRoutine();
};
