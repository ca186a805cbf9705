// A spider on its thread: it drops down and climbs back, forever, from the start or once the
// sensor sees the hero; killed, it pops off its thread and falls.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {
class LineRenderer;
}
class CheckTargetHelper;
class HealthBarEnemyNew;

class EnemySpider : public engine::Behaviour, public ICanTakeDamage {
public:
    enum class AttackType { Auto = 0, DetectPlayer = 1 };

    AttackType attackType = AttackType::Auto;
    /// Fractions of the thread per second.
    float speedDown = 5;
    float speedUp = 2;
    float waitAtBottom = 1;
    float waitAtTop = 0.5f;
    /// Kept for the scenes; the behaviour does not use them.
    engine::Ref<engine::Object> DestroyEffect;
    float destroyTime = 1.5f;
    int health = 50;
    int currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<HealthBarEnemyNew> healthBar;
    /// Thread ends relative to the start position.
    engine::Vec3 localUpPoint{0, 0, 0};
    engine::Vec3 localDownPoint{0, -3, 0};
    SoundManager::Clip soundAttack;
    SoundManager::Clip soundHit;
    SoundManager::Clip soundDie;
    engine::Vec3 upPoint{};
    engine::Vec3 downPoint{};
    engine::Ref<engine::LineRenderer> lineRen;
    engine::Ref<CheckTargetHelper> checkTargetHelper;
    bool isMoving = false;
    bool isDead = false;

    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine MoveRoutine();
    void StartMoving();
    bool started_ = false;
};
