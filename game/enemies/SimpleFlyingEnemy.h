// A flyer that sweeps a rectangle around its start: steady sideways, easing up and down; it
// hurts the hero on contact at a fixed rate.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/IListener.h"
#include "enemies/EnemyTypes.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/physics/Contacts2D.h"

class HealthBarEnemyNew;
class IController2D;

class SimpleFlyingEnemy : public engine::Behaviour,
                          public ICanTakeDamage,
                          public IListener,
                          public engine::ITriggerHandler {
public:
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    /// Reach left, right, down and up from the start position.
    float minX = 3, maxX = 3, minY = 3, maxY = 3;
    float speedY = 3;
    float speedX = 5;
    bool isMovingRight = false;
    bool isMovingTop = false;
    int health = 100;
    int currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<engine::Object> DestroyEffect;
    float targetR = 0, targetL = 0, targetT = 0, targetB = 0;
    SoundManager::Clip soundHit;
    SoundManager::Clip soundDead;
    engine::Ref<HealthBarEnemyNew> healthBar;
    engine::Vec3 velocity{};
    engine::Ref<IController2D> controller;
    bool isPlaying = true;
    bool isDead = false;
    int makeDamage = 30;
    float rateDamage = 0.2f;
    /// Game time of the last contact damage.
    float nextDamage = 0;
    bool isStop = false;

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerStay2D(other); }
    void DestroyObject();

protected:
    void Start() override;
    void Update() override;

private:
    void SetAnimatorEnabled(bool enabled);
};
