// One bullet of a falling row: waits, then flies until it meets something on its layers.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/physics/Contacts2D.h"

class FallingProjectileBulletBullet : public engine::Behaviour, public ICanTakeDamage, public engine::ITriggerHandler {
public:
    engine::LayerMask targetLayer;
    /// Flight speed, set when released.
    float speed = 1;
    /// Created where it ends.
    engine::Ref<engine::Object> ExplosionFX;
    SoundManager::Clip soundExplosion;
    int damageToGive = 100;
    engine::Vec2 direction{0, 0};
    /// The row that released it.
    engine::Ref<engine::Object> Owner;
    /// Released and flying.
    bool allowMoving = false;

    /// Releases the bullet along `direction`.
    void Action(engine::Vec2 direction, float speed, engine::Object* owner);
    /// Shot down: only while flying.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Update() override;

private:
    void End();
};
