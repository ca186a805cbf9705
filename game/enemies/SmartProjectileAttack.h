// The arc shooter: aims by simulating the arrow's flight, turns its cannon, fires one frame
// later and reloads on its own clock.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

namespace engine {
class Animator;
}

class SmartProjectileAttack : public engine::Behaviour {
public:
    enum class ShootingType { FixedAngle = 0, FixedForce = 1 };
    enum class ShootingTarget { FixedTarget = 0, DetectedTarget = 1 };

    ShootingType shootingType = ShootingType::FixedAngle;
    ShootingTarget shootingTarget = ShootingTarget::FixedTarget;
    /// The arrow template (a physics-flown shot).
    engine::Ref<engine::Object> arrow;
    engine::Ref<engine::Object> startFX;
    float shootRate = 1;
    float gravityScale = 1;
    engine::Ref<engine::Transform> fixedTarget;
    /// Sample spacing of the simulated flight, in fixed physics steps.
    float stepCheck = 0.1f;
    /// Kept for the scenes; the behaviour does not use it.
    bool onlyShootTargetInFront = true;
    engine::Ref<engine::Transform> headPos;
    engine::Ref<engine::Transform> cannonBody;
    float fixedAngle = 45;
    float stepForceCheck = 0.5f;
    float force = 20;
    float stepAngleCheck = 1;
    float soundShootVolume = 0.5f;
    std::vector<SoundManager::Clip> soundShoot;
    engine::Ref<engine::Transform> firePoint;

    float x1 = 0, y1 = 0;
    bool isTargetRight = false;
    float lastShoot = 0;
    bool isAvailable = true;
    /// The launch angle of the last search, degrees.
    float angle = 0;
    bool forceManualShoot = false;
    engine::Vec2 forceManualShootPoint{};

    /// Starts a shot at `target` (DetectedTarget) or at the fixed target; false while reloading.
    bool Shoot(engine::Object* target);

protected:
    void Start() override;

private:
    engine::Routine ShotRoutine();
    engine::Routine Reload();
    engine::Vec2 AimPoint() const;
    engine::Vec2 FirePosition() const;
    void SetTrigger(const std::string& name);
    void Fire();

    engine::Ref<engine::Animator> anim_;
};
