// Rigid bodies: dynamic, kinematic or static Box2D bodies that carry their object's colliders.
//
// The fields are read again before every physics step and query, so writing them at run time
// (bodyType, mass, gravityScale, ...) takes effect at once. A transform write moves the body;
// a dynamic or kinematic body writes its motion back to the transform after each step.
// Bodies never sleep, so taking away what supports a body always lets it fall.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Vector.h"

class b2Body;

namespace engine {

namespace detail {
struct BodyBinding;
struct PhysicsWorld;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Force: applied over the next step (dv = F dt / m). Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;            ///< Total mass; the colliders' areas only spread it.
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool fixedRotation = false;

    Rigidbody2D();
    ~Rigidbody2D() override;

    /// Linear velocity in units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degPerSecond);
    /// World position of the body origin (the object's position).
    Vec2 Position() const;

    /// Pushes the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Pushes along the object's own axes (a 180-degree turn about y flips x).
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    /// Pushes at a world point, which also turns the body.
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
    /// Turns counter-clockwise (Force: torque; Impulse: angular impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::PhysicsWorld;
    /// The Box2D body with pending field edits applied, or null when not in the world.
    b2Body* SyncedBody();
    std::unique_ptr<detail::BodyBinding> binding_;
};

}  // namespace engine
