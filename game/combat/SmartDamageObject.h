// A breakable object (barrels, crates): health, a hurt effect on each hit, a destroy effect.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class SmartDamageObject : public engine::Behaviour, public ICanTakeDamage {
public:
    bool canBeHit = true;
    /// Created on each hit that leaves it standing.
    engine::Ref<engine::Object> HurtEffect;
    /// Created when it breaks.
    engine::Ref<engine::Object> DestroyEffect;
    float health = 50;
    float currentHealth = 0;
    SoundManager::Clip hurtSound;
    SoundManager::Clip deadSound;
    /// Broken; later hits are ignored.
    bool isDead = false;

    /// Only the damage is used.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Start() override { currentHealth = health; }

private:
    void HitEvent();
    void Destroy();
    void CreateAtSelf(const engine::Ref<engine::Object>& effect);
};
