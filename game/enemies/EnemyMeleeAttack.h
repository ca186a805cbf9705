// A close-range strike timed by the attack animation: a reach ray to start it, a hit circle
// while the clip's hit window is open.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"

class EnemyMeleeAttack : public engine::Behaviour {
public:
    engine::LayerMask targetPlayer;
    engine::Ref<engine::Transform> checkPoint;
    engine::Ref<engine::Transform> meleePoint;
    float detectDistance = 1;
    float meleeRate = 1;
    float lastShoot = 0;
    /// Weapon shown only on melee enemies.
    engine::Ref<engine::Object> MeleeObj;
    float meleeAttackZone = 0.7f;
    int meleeDamage = 20;
    std::vector<SoundManager::Clip> soundAttacks;

    bool isAttacking() const { return isAttacking_; }
    bool AllowAction() const;
    /// True when the reach ray to the facing side meets the target.
    bool CheckPlayer(bool isFacingRight);
    void Action();
    /// The hit window: hurts what the circle at meleePoint touches.
    void Check4Hit();
    void EndCheck4Hit();
    void EndAttack();

private:
    bool isAttacking_ = false;
};
