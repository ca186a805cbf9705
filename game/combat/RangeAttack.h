// The hero's dart thrower: normal darts from a limited stock (three at once after the pick-up)
// and power darts from their own stock, thrown as a five-dart fan.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/IHeroWeapons.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class RangeAttack : public engine::Behaviour, public IRangeWeapon {
public:
    /// Where darts appear.
    engine::Ref<engine::Transform> FirePoint;
    bool standToFire = true;
    float standTime = 0.1f;
    /// Between the throw and the darts' appearance, seconds (matches the throw animation).
    float fireDelay = 0;
    /// Least time between two throws, seconds.
    float fireRate = 0;
    bool inverseDirection = false;
    float bulletSpeed = 10;
    /// The dart upgrade's bonus, read before the first frame.
    int extraDamage = 0;
    /// Darts per normal throw.
    int normalSpeadBullet = 1;
    /// The normal dart template.
    engine::Ref<engine::Object> Projectile;
    int normalDamage = 30;
    /// Power darts home in on targets.
    bool useTrack = false;
    /// Darts per power throw.
    int speadBullet = 5;
    /// The power dart template.
    engine::Ref<engine::Object> ProjectilePower;
    int powerDamage = 30;
    /// Game time from which the next throw is allowed.
    float nextFire = 0;
    /// Played when the darts appear.
    SoundManager::Clip soundAttack;

    bool Fire(bool power) override;
    bool StandToFire() const override { return standToFire; }
    float StandTime() const override { return standTime; }
    void SetNormalSpread(int darts) override { normalSpeadBullet = darts; }
    /// Releases the darts of a throw after `time` seconds.
    engine::Routine DelayAttack(float time, bool powerBullet);

protected:
    void Start() override;
};
