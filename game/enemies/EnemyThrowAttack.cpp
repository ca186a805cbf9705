// The enemy's grenade throw.
#include "enemies/EnemyThrowAttack.h"

#include "contracts/IGrenadeFuse.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
constexpr float kLeftThrowAngle = 135;
}

// throwRate is a gap in seconds, not a frequency: with 0.5, a throw stamped at 10.0 allows the
// next one only after 10.5.
bool EnemyThrowAttack::AllowAction() const { return engine::Time::GameTime() - lastShoot > throwRate; }

// ThrowAuto passes without a physics query; otherwise anything on the targetPlayer layers inside
// the circle counts. The circle sits on checkPoint, or on the enemy itself when none is set.
bool EnemyThrowAttack::CheckPlayer() {
    if (throwAction == ThrowAction::ThrowAuto) return true;
    const engine::Vec3 c = (checkPoint ? *checkPoint : GetTransform()).Position();
    return static_cast<bool>(GetWorld().GetSystem<engine::Physics2D>().OverlapCircle(
        {c.x, c.y}, radiusDetectPlayer, engine::QueryFilter(targetPlayer)));
}

// Only restarts the rate; the grenade itself comes from Throw, which the caller must call as well.
void EnemyThrowAttack::Action() {
    if (_Grenade) lastShoot = engine::Time::GameTime();
}

void EnemyThrowAttack::Throw(bool isFacingRight) {
    if (!_Grenade) return;
    const engine::Vec3 at = (throwPosition ? *throwPosition : GetTransform()).Position();
    engine::Object* grenade = GetWorld().Instantiate(*_Grenade, at, engine::Quat::Identity());
    if (auto* fuse = grenade->GetComponent<IGrenadeFuse>()) fuse->Init(delayWhenContactGround, makeDamage, radius, false);
    // The turn must come before Right() is read below, since that vector gives the throw its
    // direction. At 60 degrees it is about (0.5, 0.87), so a force of 300 becomes (150, 260).
    grenade->GetTransform().SetEulerAngles({0, 0, isFacingRight ? angleThrow : kLeftThrowAngle});
    if (auto* body = grenade->GetComponent<engine::Rigidbody2D>()) {
        const engine::Vec3 right = grenade->GetTransform().Right();
        body->AddForce(engine::Vec2{right.x, right.y} * throwForce);
        // The torque takes the sign of the horizontal direction, so left and right throws spin
        // opposite ways: 50 at 60 degrees, about -71 at 135.
        body->AddTorque(right.x * addTorque);
    }
    if (fireFX)
        if (engine::Object* fx = GetWorld().Pool().Take(*fireFX, true)) fx->GetTransform().SetPosition(at);
}

ENGINE_ENUM(EnemyThrowAttack::ThrowAction, WaitPlayerInRange, ThrowAuto);

ENGINE_CLASS(EnemyThrowAttack, engine::Behaviour) {
    FIELD(throwAction);
    FIELD(angleThrow);
    FIELD(throwForce);
    FIELD(addTorque);
    FIELD(throwRate);
    FIELD(throwPosition);
    FIELD(_Grenade);
    FIELD(delayWhenContactGround);
    FIELD(makeDamage);
    FIELD(radius);
    FIELD(fireFX);
    FIELD(targetPlayer);
    FIELD(checkPoint);
    FIELD(radiusDetectPlayer);
    VALUE(lastShoot);
}
