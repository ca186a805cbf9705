// A thrown grenade: at a player within range, or whenever the rate allows.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"

class EnemyThrowAttack : public engine::Behaviour {
public:
    enum class ThrowAction { WaitPlayerInRange = 0, ThrowAuto = 1 };

    ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
    /// Throw angle when facing right, degrees; a left throw always goes at 135.
    float angleThrow = 60;
    float throwForce = 300;
    float addTorque = 100;
    float throwRate = 0.5f;
    engine::Ref<engine::Transform> throwPosition;
    /// The grenade template.
    engine::Ref<engine::Object> _Grenade;
    float delayWhenContactGround = 0;
    int makeDamage = 100;
    float radius = 3;
    engine::Ref<engine::Object> fireFX;
    float lastShoot = 0;
    engine::LayerMask targetPlayer;
    engine::Ref<engine::Transform> checkPoint;
    float radiusDetectPlayer = 5;

    bool AllowAction() const;
    bool CheckPlayer();
    void Action();
    void Throw(bool isFacingRight);
};
