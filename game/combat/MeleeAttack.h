// The hero's sword: a two-hit combo whose hits land on frames of the attack animations.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/IHeroWeapons.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Vector.h"

class MeleeAttack : public engine::Behaviour, public IMeleeWeapon {
public:
    /// Layers the sword hits.
    engine::LayerMask CollisionMask;
    /// Hit every damageable object in the circle, or only the first.
    bool multiDamage = false;
    int damageToGive = 0;
    /// The sword upgrade's bonus, read before the first frame.
    int extraDamage = 0;
    engine::Vec2 pushObject{0, 0};
    /// Centre of the hit circle; the hero itself when unset.
    engine::Ref<engine::Transform> MeleePoint;
    /// Radius of the hit circle.
    float areaSize = 0;
    SoundManager::Clip soundCombo1;
    SoundManager::Clip soundCombo2;
    /// Taken from the pool at each hit point.
    engine::Ref<engine::Object> hitEffect;
    /// Hits in the combo.
    int combo = 2;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1.5f;
    /// 0 none, 1 first hit, 2 second hit.
    int currentCombo = 0;

    void Attack() override;
    int CurrentCombo() const override { return currentCombo; }
    void CancelCombo() override;
    /// Animation event on a hit frame: the sweep.
    void Check4Hit();
    /// Animation event on a swing frame.
    void PlaySoundAttack(int combo);
    /// Animation event at the end of a combo animation.
    void ComboEnd();

protected:
    void Start() override;
};
