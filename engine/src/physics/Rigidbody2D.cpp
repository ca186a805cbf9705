// Rigid body components: joining the physics world, velocities and forces.
#include "engine/physics/Rigidbody2D.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "physics/PhysicsWorld.h"

namespace engine {
namespace {
// Ties a component to a Box2D body through binding_, registering with Physics2D on enable and
// unregistering on disable. Velocity and force setters reach the body through SyncedBody, so
// pending field edits land first; the getters read the binding without syncing. While no body is
// bound, setters do nothing and getters return zero or the transform's position.
constexpr float kDegPerRad = 57.2957795f;
}

ENGINE_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static);

ENGINE_CLASS(Rigidbody2D, engine::Component) {
    FIELD(bodyType);
    FIELD(mass);
    FIELD(gravityScale);
    FIELD(linearDrag);
    FIELD(angularDrag);
    FIELD(fixedRotation);
}

// Allocated once here, so the methods below only test the body pointer inside it for null.
Rigidbody2D::Rigidbody2D() : binding_(std::make_unique<detail::BodyBinding>()) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() { GetWorld().GetSystem<Physics2D>().impl_->AddBody(*this); }

void Rigidbody2D::OnDisable() {
    // The system may already be gone, in which case there is nothing to leave.
    if (Physics2D* physics = GetWorld().FindSystem<Physics2D>()) physics->impl_->RemoveBody(*this);
}

// Field edits made just before (a type switch, a new mass) apply before the body is touched.
b2Body* Rigidbody2D::SyncedBody() {
    // Null until a body is bound, so each caller checks the result before using it.
    if (!binding_->body) return nullptr;
    GetWorld().GetSystem<Physics2D>().impl_->SyncBody(*this);
    return binding_->body;
}

Vec2 Rigidbody2D::Velocity() const { return binding_->body ? detail::ToVec(binding_->body->GetLinearVelocity()) : Vec2{}; }

float Rigidbody2D::AngularVelocity() const {
    return binding_->body ? binding_->body->GetAngularVelocity() * kDegPerRad : 0;
}

Vec2 Rigidbody2D::Position() const {
    return binding_->body ? binding_->placement.position : GetTransform().Position().XY();
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    b2Body* body = SyncedBody();
    if (!body) return;
    body->SetLinearVelocity(detail::ToB2(velocity));
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    b2Body* body = SyncedBody();
    if (!body) return;
    // Box2D works in radians: 180 degrees per second becomes about 3.14.
    body->SetAngularVelocity(degPerSecond / kDegPerRad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = SyncedBody();
    if (!body) return;
    // A force acts over the next step, while an impulse changes velocity at once; true wakes a
    // sleeping body.
    if (mode == ForceMode2D::Force) body->ApplyForceToCenter(detail::ToB2(force), true);
    else body->ApplyLinearImpulseToCenter(detail::ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
    AddForce(GetTransform().TransformDirection(Vec3(localForce)).XY(), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    b2Body* body = SyncedBody();
    if (!body) return;
    // The point is in world space; off the centre of mass, the push also spins the body.
    if (mode == ForceMode2D::Force) body->ApplyForce(detail::ToB2(force), detail::ToB2(point), true);
    else body->ApplyLinearImpulse(detail::ToB2(force), detail::ToB2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = SyncedBody();
    if (!body) return;
    if (mode == ForceMode2D::Force) body->ApplyTorque(torque, true);
    else body->ApplyAngularImpulse(torque, true);
}

}  // namespace engine
