// A projectile sent along a straight path to a fixed destination; it may be shot down.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PathedProjectile : public engine::Behaviour, public ICanTakeDamage {
public:
    engine::Ref<engine::Transform> _destination;
    float _speed = 0;
    bool canBeKill = false;
    /// Created where it ends.
    engine::Ref<engine::Object> DestroyEffect;
    /// Points for the hero when the hero's projectile shoots it down.
    int pointToGivePlayer = 0;
    SoundManager::Clip soundDestroy;
    float soundDestroyVolume = 0.5f;

    /// Sets the destination and speed.
    void Initalize(engine::Transform* destination, float speed);
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Update() override;

private:
    void End();
};
