// The third boss: drifts between points, charges the hero on a random rhythm and flies back to a
// point after each charge or hit; touching it knocks the hero away; on death it falls.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/ILevelGoal.h"
#include "contracts/IFloatingHealthBar.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/Renderer.h"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// A boss is the goal of its level: beating it wins (when it is the level's boss).
class BOSS_3 : public engine::Behaviour, public ICanTakeDamage, public engine::ITriggerHandler, public ILevelGoal {
public:
    bool isBoss = false;
    engine::Ref<engine::Animator> anim;
    int health = 500;
    int currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<IFloatingHealthBar> healthBar;
    SoundManager::Clip attackSound, deadSound, hurtSound;
    engine::Ref<engine::Object> deadFX;
    float speedFly = 3;
    /// Charging speed; 0 never reaches the hero, so the templates set one.
    float speedAttack = 0;
    float attackMin = 5, attackMax = 10;
    std::vector<engine::Ref<engine::Transform>> PointBackUps;
    engine::Ref<engine::Transform> pointBackUp;
    engine::Ref<engine::Transform> currentPatrolPoint;
    /// Charging.
    bool attack = false;
    /// Flying back to a point.
    bool backup = false;
    float oldPos = 0, currentPos = 0;
    bool isDead = false;
    engine::Ref<engine::Rigidbody2D> rig;
    /// Contact damage; 0 only pushes.
    int DamageToPlayer = 0;
    float rateDamage = 0.2f;
    float nextDamage = 0;
    float blinking = 1.5f;
    bool isBlinking = false;
    engine::Ref<engine::SpriteRenderer> characterImage;
    engine::Material whiteMaterial = engine::Material::White;
    engine::Material objMat = engine::Material::Normal;

    /// Starts the charge timer (the level calls it once, by name).
    void Play();
    /// Breaks off and flies back to a random point.
    void BackUp();
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    void DisableBoss();
    void OnTriggerStay2D(engine::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine AttackTimer();
    /// A random entry of PointBackUps (null when there is none).
    engine::Transform* RandomPoint() const;
    bool MoveToward(engine::Vec3 target, float speed);
};
