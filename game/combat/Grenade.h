// An explosive: hurts every damageable collider within its radius, at once or after a fuse
// that starts on landing.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/IGrenadeFuse.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/physics/Contacts2D.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

class Grenade : public engine::Behaviour, public engine::ICollisionHandler, public IGrenadeFuse {
public:
    /// Fuse time after landing, seconds.
    float delayBlowOnGrounded = 0.5f;
    SoundManager::Clip soundDestroy;
    /// Explosion effects from the pool, each placed on the ground below.
    std::vector<engine::Ref<engine::Object>> DestroyFX;
    engine::LayerMask collisionLayer;
    int makeDamage = 100;
    float radius = 3;
    /// The fuse is burning.
    bool isBlowingUp = false;
    engine::Ref<engine::Rigidbody2D> rig;
    engine::Ref<engine::Animator> anim;

    /// Sets the fuse, damage and radius; explodes at once when asked.
    void Init(float delayBlowOnGrounded, int damage, float radius, bool blowImmediately) override;
    /// Explodes now (once).
    void DoExplosion();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Fuse();
    bool exploded_ = false;
};
