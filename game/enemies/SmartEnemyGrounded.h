// The game's configurable enemy: patrols, stands guard or aims, detects the player, chases or
// rushes, flies or swims after it, floats down on a parachute, and attacks through the attack
// module on its object. Animation events strike: AnimShoot, AnimThrow, AnimMeleeAttackStart,
// AnimMeleeAttackEnd, AnimCallMinion.
#pragma once

#include "enemies/Enemy.h"

class SmartEnemyGrounded : public Enemy {
public:
    engine::Vec2 _direction{1, 0};
    /// Kept for the scenes; the behaviour does not use it.
    engine::Vec2 pushForce{0, 0};
    bool isParachute = false;
    bool allowCheckAttack = true;

    bool isSocking() const { return isSocking_; }

    void DetectPlayer(float delayChase) override;
    void DismissDetectPlayer() override;
    void Parachute(bool openParachute) override;
    void Hit() override;
    void KnockBack(engine::Vec2 force) override;
    void Die() override;

    /// Starts the attack of the enemy's attack type when its module is ready.
    void CheckAttack();
    void CallMinion();
    /// Attacks may start again (called by name after a summon).
    void AllowCheckAttack() { allowCheckAttack = true; }
    void SetForce(float x, float y);
    /// Turns about: the patrol direction reverses and the enemy turns 180 degrees about y.
    void Flip();

    void AnimMeleeAttackStart();
    void AnimMeleeAttackEnd();
    void AnimThrow();
    void AnimShoot();
    void AnimCallMinion();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine PushBack(float delay);
    /// Faces the player when it is on the other side.
    void FacePlayer();
    /// A wall in the patrol direction, or a ledge ahead the enemy may not walk off.
    bool BlockedAhead() const;
    void FlyOrSwimAfterPlayer();

    bool isSocking_ = false;
};
