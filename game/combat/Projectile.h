// The base of darts, enemy bullets and arrows: flight parameters handed over at launch and the
// contact test, a line cast from last frame's position to this frame's.
#pragma once

#include "contracts/ICanTakeDamage.h"
#include "contracts/ILaunchedProjectile.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Vector.h"
#include "engine/physics/Contacts2D.h"

class Projectile : public engine::Behaviour, public ILaunchedProjectile {
public:
    ~Projectile() override = 0;

    /// Units per second; a launch may override it, the sword's deflection negates it.
    float Speed = 10;
    int Damage = 50;
    /// Layers the contact test sees.
    engine::LayerMask LayerCollision;
    /// The launcher, named as the instigator of this projectile's damage.
    engine::Ref<engine::Object> Owner;
    engine::Vec2 Direction{0, 0};
    /// The launcher's velocity at launch; its x joins a radar projectile's search flight.
    engine::Vec2 InitialVelocity{0, 0};
    bool isPower = false;
    bool isUseRadar = false;
    /// The radar has locked on a target.
    bool isDetect = false;
    /// Radius of the radar probe, and its distance ahead.
    float radarRadius = 3;
    engine::Ref<engine::Transform> target;
    /// The template's speed, kept while a launch overrides Speed.
    float originalSpeed = 0;
    bool newSpeed = false;
    /// Start of this frame's contact segment.
    engine::Vec2 lastPosition{0, 0};

    /// Called by every launcher after placing the projectile and before activating it. A
    /// negative damage or a speed of 0 or less keeps the template's values.
    void Initialize(engine::Object* owner, engine::Vec2 direction, engine::Vec2 initialVelocity, bool powerBullet,
                    bool useRadar, int damage, float speed) override;
    /// Switches the radar on (called by name 0.3 s after a radar launch).
    void SetUseRadarDelay() { isUseRadar = true; }

    /// The projectile whose hit is being delivered with `instigator`: the instigator's own
    /// projectile, or the one now calling a receiver's TakeDamage in its Owner's name. Null when
    /// the damage does not come from a projectile.
    static Projectile* DeliveredBy(const engine::Object* instigator);

protected:
    /// Marks a projectile's damage call so receivers recognise it (see DeliveredBy).
    class HitScope {
    public:
        HitScope(Projectile& projectile, const engine::Object* instigator);
        ~HitScope();
        HitScope(const HitScope&) = delete;
        HitScope& operator=(const HitScope&) = delete;
    };

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    virtual void OnInitialized() {}
    /// Never called; kept for subclasses that want to hear of ignored contacts.
    virtual void OnNotCollideWith(const engine::RaycastHit2D& /*hit*/) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(const engine::RaycastHit2D& /*hit*/, ICanTakeDamage& /*takedamage*/) {}
    virtual void OnCollideOther(const engine::RaycastHit2D& /*hit*/) {}

    /// Casts from lastPosition to the position now and hands every hit to the hooks above.
    void CheckContacts();
    engine::Vec2 Position2D() const;
};
