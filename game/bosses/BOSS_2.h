// The second boss: stands, keeps facing the hero and throws a stone on a random rhythm.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/ILevelGoal.h"
#include "contracts/IFloatingHealthBar.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// A boss is the goal of its level: beating it wins (when it is the level's boss).
class BOSS_2 : public engine::Behaviour, public ICanTakeDamage, public ILevelGoal {
public:
    /// Its death wins the level.
    bool isBoss = false;
    engine::Ref<engine::Animator> anim;
    int health = 500;
    int currentHealth = 0;
    SoundManager::Clip deadSound, throwSound, hurtSound;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<IFloatingHealthBar> healthBar;
    engine::Ref<engine::Object> deadFX;
    engine::Ref<engine::Object> Stone;
    engine::Ref<engine::Transform> attackPoint;
    float MinAttackTime = 2, MaxAttackTime = 4;
    bool isDead = false;
    engine::Ref<engine::Rigidbody2D> rig;
    engine::Material objMat = engine::Material::Normal;
    float blinking = 1.5f;
    bool isBlinking = false;
    engine::Ref<engine::SpriteRenderer> characterImage;
    engine::Material whiteMaterial = engine::Material::White;

    /// Starts a throwing rhythm (the level calls it once, by name).
    void Play();
    /// The stone leaves the hand (the attack animation calls it).
    void ThrowStone();
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    /// Removes a boss whose death does not end the level (called by name 2 s after it).
    void DisableBoss();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine AttackRhythm();
};
