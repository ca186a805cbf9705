// What damage zones, kill zones, projectiles and the hero's weapons need to know of the hero.
#pragma once

#include "engine/Vector.h"

namespace engine {
class Object;
class World;
}  // namespace engine

/// The hero as the combat code sees it; implemented by the hero's behaviour.
class ICombatHero {
public:
    virtual ~ICombatHero() = default;
    /// The hero accepts control (its playing flag).
    virtual bool IsPlaying() const = 0;
    /// The hero's current vertical velocity.
    virtual float VerticalVelocity() const = 0;
    /// The hero's current horizontal velocity (a spring keeps it while launching upward).
    virtual float HorizontalVelocity() const = 0;
    virtual bool IsWallSliding() const = 0;
    /// God mode lets the hero pass through kill zones.
    virtual bool PassesKillZones() const = 0;
    /// Replaces the hero's velocity; without `springPush` refused while blinking or in god mode.
    virtual void SetForce(engine::Vec2 force, bool springPush) = 0;
    /// The hero's scene object.
    virtual engine::Object& HeroObject() = 0;
    /// Standing on the ground: by default what the collision controller on the hero's object says.
    virtual bool IsGrounded();
    /// The middle of the hero's body in the world: by default its object's position.
    virtual engine::Vec3 CenterPoint();

    /// The hero behaviour on `object` itself, or null.
    static ICombatHero* On(const engine::Object& object);
    /// The scene's hero (the first active one), or null; cheap to call every step.
    static ICombatHero* InScene(engine::World& world);
    /// The scene hero's object, or null.
    static engine::Object* SceneHeroObject(engine::World& world);
};
