// A fish waiting under the surface that leaps out along a set direction when the hero comes
// near; any hit kills it (and scores), and its body stays where it fell.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/physics/Rigidbody2D.h"

class MonsterFish : public engine::Behaviour, public ICanTakeDamage {
public:
    /// The leap's direction; a downward one leaps the mirrored way up.
    engine::Vec2 Attackdirection{};
    float AttackForce = 750;
    float delayAttack = 0.35f;
    SoundManager::Clip soundAttack;
    SoundManager::Clip soundDead;
    engine::Ref<engine::Object> deadFx;
    int scoreRewarded = 200;
    /// The turn about z before the leap, degrees.
    float rotation = 0;
    engine::Ref<engine::Rigidbody2D> rig;

    bool isDead() const { return isDead_; }

    /// Turns to the leap's direction and leaps after delayAttack.
    void Attack();
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Awake() override;

private:
    engine::Routine Leap();

    bool isDead_ = false;
};
