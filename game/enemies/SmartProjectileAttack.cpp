// The arc shooter's aim, shot and reload.
#include "enemies/SmartProjectileAttack.h"

#include "contracts/IArrowFlight.h"
#include "enemies/ArcSearch.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics2D.h"

namespace {
constexpr float kReloadStart = 0.1f;
constexpr float kBackToIdle = 0.2f;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

void SmartProjectileAttack::Start() { anim_ = GetComponent<engine::Animator>(); }

engine::Vec2 SmartProjectileAttack::FirePosition() const {
    // Without a fire point the shot leaves from the object's own position.
    return Flat((firePoint ? *firePoint : GetTransform()).Position());
}

// A detected target wins over the fixed one. With neither, the aim falls on the fire position
// itself.
engine::Vec2 SmartProjectileAttack::AimPoint() const {
    if (forceManualShoot) return forceManualShootPoint;
    if (const engine::Transform* t = fixedTarget.Get()) return Flat(t->Position());
    return FirePosition();
}

// Returns false while a shot or reload is under way; true means the shot is accepted, and the
// arrow follows a couple of frames later.
bool SmartProjectileAttack::Shoot(engine::Object* target) {
    if (!isAvailable) return false;
    forceManualShoot = shootingTarget == ShootingTarget::DetectedTarget && target;
    // The detected target's position is frozen here, so its later movement is not followed. A
    // fixed target is read again in ShotRoutine.
    if (forceManualShoot) forceManualShootPoint = Flat(target->GetTransform().Position());
    if (!forceManualShoot && !fixedTarget)
        engine::Log::Warning(GetObject().Name() + ": the arc shooter has no fixed target; it shoots at its feet",
                             &GetObject());
    isTargetRight = AimPoint().x > GetTransform().Position().x;
    // Closed before the routine starts: it sleeps a frame first, and a second call in that time
    // would start another shot.
    isAvailable = false;
    StartRoutine(ShotRoutine());
    return true;
}

engine::Routine SmartProjectileAttack::ShotRoutine() {
    co_await engine::NextFrame();
    arc_search::Question q;
    q.from = FirePosition();
    q.target = AimPoint();
    // One of the two is given and the other searched: a fixed angle looks for the force, a fixed
    // force for the angle.
    q.search = shootingType == ShootingType::FixedAngle ? arc_search::Search::Force : arc_search::Search::Angle;
    q.angle = fixedAngle;
    q.force = force;
    q.stepForce = stepForceCheck;
    q.stepAngle = stepAngleCheck;
    // stepCheck counts physics steps: 2 of them at 0.02 s sample the arc every 0.04 s.
    q.sampleTime = stepCheck * engine::Time::FixedDeltaTime();
    // The same gravityScale goes to the arrow in Fire, so the arc searched and the arc flown
    // agree. Change them together.
    q.gravityY = GetWorld().GetSystem<engine::Physics2D>().Gravity().y * gravityScale;
    const arc_search::Answer a = arc_search::Solve(q);
    angle = a.angle;
    // The answer overwrites the field, so Fire launches with it and the next search is handed it
    // as its force.
    force = a.force;
    const engine::Vec2 dir = arc_search::AngleToVector(angle);
    if (engine::Transform* cannon = cannonBody.Get()) cannon->SetRight({dir.x, dir.y, 0});
    // Fire reads the fire position again after this frame, so a fire point carried by the cannon
    // counts where the turn has put it.
    co_await engine::NextFrame();
    Fire();
    co_await Reload();
}

// Launches along the solved angle with the solved force. A missing or unfit arrow template is
// logged, yet sound, effect and reload still follow.
void SmartProjectileAttack::Fire() {
    SetTrigger("fire");
    const engine::Vec2 from = FirePosition();
    const engine::Vec2 velocity = arc_search::AngleToVector(angle) * force;
    x1 = from.x;
    y1 = from.y;
    if (arrow) {
        // Pointed along its launch, so the art leaves the bow the way it flies.
        engine::Object* shot = GetWorld().Instantiate(*arrow, {from.x, from.y, 0}, engine::Quat::Euler(0, 0, angle));
        if (auto* flight = shot->GetComponent<IArrowFlight>())
            flight->Init(velocity, gravityScale);
        else
            engine::Log::Error(GetObject().Name() + ": the arrow template " + arrow->Name() + " cannot fly an arc",
                               &GetObject());
    } else {
        engine::Log::Error(GetObject().Name() + ": the arc shooter has no arrow template", &GetObject());
    }
    // One clip is picked at random; an empty list stays silent and must not be indexed.
    if (!soundShoot.empty())
        SoundManager::PlaySfx(soundShoot[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(soundShoot.size())))],
                              soundShootVolume);
    if (startFX) {
        // The effect appears at the head if one is set, otherwise at the object itself.
        const engine::Vec3 at = (headPos ? *headPos : GetTransform()).Position();
        GetWorld().Instantiate(*startFX, at, engine::Quat::Identity());
    }
}

// The time between shots runs from the launch. With a shootRate of 1 the shooter is ready again
// after about 1.2 s; with 0 the two short waits still take about 0.3 s.
engine::Routine SmartProjectileAttack::Reload() {
    isAvailable = false;
    lastShoot = engine::Time::GameTime();
    co_await engine::Wait(kReloadStart);
    // lastShoot and shootRate are read on each check, so a rate changed during the reload takes
    // effect at once.
    co_await engine::Until([this] { return engine::Time::GameTime() >= lastShoot + shootRate; });
    SetTrigger("idle");
    co_await engine::Wait(kBackToIdle);
    // Reopens Shoot, after the idle trigger has had its moment.
    isAvailable = true;
}

void SmartProjectileAttack::SetTrigger(const std::string& name) {
    if (engine::Animator* a = anim_.Get()) a->SetTrigger(name);
}

ENGINE_ENUM(SmartProjectileAttack::ShootingType, FixedAngle, FixedForce);
ENGINE_ENUM(SmartProjectileAttack::ShootingTarget, FixedTarget, DetectedTarget);

ENGINE_CLASS(SmartProjectileAttack, engine::Behaviour) {
    FIELD(shootingType);
    FIELD(shootingTarget);
    FIELD(arrow);
    FIELD(startFX);
    FIELD(shootRate);
    FIELD(gravityScale);
    FIELD(fixedTarget);
    FIELD(stepCheck);
    FIELD(onlyShootTargetInFront);
    FIELD(headPos);
    FIELD(cannonBody);
    FIELD(fixedAngle);
    FIELD(stepForceCheck);
    FIELD(force);
    FIELD(stepAngleCheck);
    FIELD(soundShootVolume);
    FIELD(soundShoot);
    FIELD(firePoint);
    VALUE(isAvailable);
    VALUE(isTargetRight);
    VALUE(angle);
    VALUE(lastShoot);
}
