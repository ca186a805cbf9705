// The grenade's fuse and explosion.
#include "combat/Grenade.h"

#include "contracts/ICanTakeDamage.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"

namespace {
// Runs a grenade from landing to explosion. Each collision starts Fuse, but only one touching
// ground lights it, and isBlowingUp keeps later bounces from starting another countdown. Init with
// blowImmediately skips the fuse, and both routes meet in DoExplosion, which deals the damage,
// places the effects and destroys the object.
constexpr float kLandingProbeRadius = 0.2f;
constexpr float kGroundRayLength = 100;
constexpr float kFuseTopSpeed = 3;

// Without a GameManager the mask is empty.
engine::LayerMask GroundLayer() {
    const GameManager* game = GameManager::Instance.Get();
    return game ? game->groundLayer : engine::LayerMask{};
}
}  // namespace

void Grenade::Awake() { rig = GetComponent<engine::Rigidbody2D>(); }

void Grenade::Start() { anim = GetComponent<engine::Animator>(); }

void Grenade::Init(float delay, int damage, float blastRadius, bool blowImmediately) {
    delayBlowOnGrounded = delay;
    makeDamage = damage;
    radius = blastRadius;
    // Must follow the assignments, since the explosion reads the damage and radius just stored.
    if (blowImmediately) DoExplosion();
}

void Grenade::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) { StartRoutine(Fuse()); }

engine::Routine Grenade::Fuse() {
    if (isBlowingUp) co_return;
    const engine::Vec3 p = GetTransform().Position();
    auto& physics = GetWorld().GetSystem<engine::Physics2D>();
    // The collision itself may be with anything, so a small circle checks for ground; hitting an
    // enemy in the air leaves the fuse unlit, and a later collision may still light it.
    if (!physics.OverlapCircle({p.x, p.y}, kLandingProbeRadius, engine::QueryFilter(GroundLayer()))) co_return;
    isBlowingUp = true;
    float counter = 0;
    while (counter < delayBlowOnGrounded) {
        const float dt = engine::Time::DeltaTime();
        // Speeds the animation up towards 3 as the fuse burns: from speed 1 with a frame of 0.02
        // s, it moves 4% of the gap, to 1.08.
        if (engine::Animator* a = anim.Get()) a->speed = engine::Mathf::Lerp(a->speed, kFuseTopSpeed, 2 * dt);
        counter += dt;
        co_await engine::NextFrame();
    }
    DoExplosion();
}

void Grenade::DoExplosion() {
    // The flag is set before any damage is dealt, so a call arriving again during the blast, or
    // from a fuse still running, does nothing.
    if (exploded_) return;
    exploded_ = true;
    const engine::Vec3 p = GetTransform().Position();
    auto& physics = GetWorld().GetSystem<engine::Physics2D>();
    // One call per collider: an object with two colliders in range is hurt twice.
    for (const engine::RaycastHit2D& hit : physics.OverlapCircleAll({p.x, p.y}, radius, engine::QueryFilter(collisionLayer)))
        if (auto* target = hit.object->GetComponent<ICanTakeDamage>()) target->TakeDamage(makeDamage, {0, 0}, &GetObject(), {0, 0, 0});
    for (const engine::Ref<engine::Object>& effect : DestroyFX) {
        if (!effect) continue;
        const engine::RaycastHit2D ground =
            physics.Raycast({p.x, p.y}, {0, -1}, kGroundRayLength, engine::QueryFilter(GroundLayer()));
        // Places the effect where the downward ray met ground, or at the grenade itself when there
        // is none within 100 units.
        if (engine::Object* fx = GetWorld().Pool().Take(*effect, true))
            fx->GetTransform().SetPosition(ground ? engine::Vec3{ground.point.x, ground.point.y, 0} : p);
    }
    SoundManager::PlaySfx(soundDestroy);
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(Grenade, engine::Behaviour) {
    FIELD(delayBlowOnGrounded);
    FIELD(soundDestroy);
    FIELD(DestroyFX);
    FIELD(collisionLayer);
    FIELD(makeDamage);
    FIELD(radius);
    FIELD(isBlowingUp);
    METHOD(DoExplosion);
}
