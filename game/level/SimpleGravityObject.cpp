// The push box's fall, slide and stand check.
#include "level/SimpleGravityObject.h"

#include "contracts/IStandOnEvent.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"

// Splits the box's motion over two passes: Update only changes `velocity`, while LateUpdate hands
// it to the Controller2D and then reads the collision flags after the move. Update reads those
// flags again on the next frame to choose how quickly the sideways speed dies away.
void SimpleGravityObject::Awake() {
    if (!controller) controller = GetComponent<Controller2D>();
    if (!controller) engine::Log::Warning(GetObject().Name() + ": SimpleGravityObject has no Controller2D", &GetObject());
}

void SimpleGravityObject::Update() {
    const Controller2D* c = controller.Get();
    const float dt = engine::Time::DeltaTime();
    const bool grounded = c && c->collisions.below;
    // The smoothing time is shorter on the ground, so a box slides to rest sooner there than it
    // slows in the air.
    velocity.x = engine::Mathf::SmoothDamp(velocity.x, 0, velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
    velocity.y -= gravity * dt;
}

void SimpleGravityObject::LateUpdate() {
    Controller2D* c = controller.Get();
    if (!c) return;
    c->Move(velocity * engine::Time::DeltaTime(), false);
    // Without this reset, gravity would keep adding downward speed while the box rests, and it
    // would drop at that speed on leaving a ledge.
    if (c->collisions.above || c->collisions.below) velocity.y = 0;
    if (!c->collisions.below) return;
    const engine::Collider2D* ground = c->collisions.ClosestHit.collider.Get();
    if (!ground) return;
    if (auto* standOn = ground->GetObject().GetComponent<IStandOnEvent>()) standOn->StandOnEvent(&GetObject());
}

void SimpleGravityObject::TakeDamage(int, engine::Vec2, engine::Object* instigator, engine::Vec3) {
    if (!canBeHit) return;
    const bool fromRight = instigator && instigator->GetTransform().Position().x > GetTransform().Position().x;
    // An instigator on the right sends the box left, so {2, 0} becomes {-2, 0}; without an
    // instigator it goes right.
    AddForce(forceBeHit * (fromRight ? -1.f : 1.f));
    SoundManager::PlaySfx(soundHit);
}

ENGINE_CLASS(SimpleGravityObject, engine::Behaviour) {
    FIELD(soundHit);
    FIELD(gravity);
    FIELD(controller);
    FIELD(canBeHit);
    FIELD(forceBeHit);
    VALUE(velocity);
    VALUE(grounded, [](const SimpleGravityObject& b) { return b.controller && b.controller->collisions.below; });
}
