// The ground flame.
#include "bosses/Boss_SuperAttackFlame.h"

#include "bosses/BossParts.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"

namespace {
// Runs one flame as a chain of timed calls: Awake picks the effect set, switches everything off,
// moves to the ground under the hero and schedules TurnOn, which in turn schedules TurnOff. The
// box collider is the shared sign of burning: TurnOn enables it, and the first hit or TurnOff
// disables it. When Awake finds no hero or no ground it schedules nothing, and the flame stays
// unlit where it was created.
constexpr float kProbeLift = 1, kProbeLength = 10;

void Activate(const std::vector<engine::Ref<engine::ParticleSystem>>& systems, bool active) {
    for (const auto& ref : systems)
        if (engine::ParticleSystem* p = ref.Get()) p->GetObject().SetActive(active);
}
}  // namespace

void Boss_SuperAttackFlame::Awake() {
    switch (effectChoose) {
        case EffectType::Effect1: ParticlsSys = FX1; break;
        case EffectType::Effect2: ParticlsSys = FX2; break;
        case EffectType::Effect3: ParticlsSys = FX3; break;
    }
    Activate(FX1, false);
    Activate(FX2, false);
    Activate(FX3, false);
    Activate(ParticlsSys, false);
    box2D = GetComponent<engine::BoxCollider2D>();
    // Off until ignition, or touching the warning would already hurt.
    if (engine::BoxCollider2D* box = box2D.Get()) box->SetEnabled(false);
    ICombatHero* hero = boss::Hero(GetWorld());
    if (!hero) return;
    const engine::Vec3 feet = hero->HeroObject().GetTransform().Position();
    // The ray starts 1 above the hero's position so that it does not begin in the floor the hero
    // stands on. With the hero at height 2 it runs from 3 down to -7, so ground up to 9 below the
    // hero is found.
    const engine::RaycastHit2D ground = GetWorld().GetSystem<engine::Physics2D>().Raycast(
        {feet.x, feet.y + kProbeLift}, {0, -1}, kProbeLength, engine::QueryFilter(layerGround, false));
    if (!ground) return;
    GetTransform().SetPosition({ground.point.x, ground.point.y, 0});
    Invoke("TurnOn", timeOn);
}

void Boss_SuperAttackFlame::TurnOn() {
    if (engine::BoxCollider2D* box = box2D.Get()) box->SetEnabled(true);
    for (const auto& ref : ParticlsSys)
        if (engine::ParticleSystem* p = ref.Get()) {
            p->GetObject().SetActive(true);
            // Set as well as activating the object, so a system whose emission was off still
            // starts.
            p->emitting = true;
        }
    SoundManager::PlaySfx(sound);
    Invoke("TurnOff", timeOff);
}

void Boss_SuperAttackFlame::TurnOff() {
    // Only emission stops here and the objects stay active, which lets particles already in the
    // air fade out. The warning is switched off altogether.
    for (const auto& ref : ParticlsSys)
        if (engine::ParticleSystem* p = ref.Get()) p->emitting = false;
    if (engine::ParticleSystem* warning = beginParticSys.Get()) {
        warning->emitting = false;
        warning->GetObject().SetActive(false);
    }
    if (engine::BoxCollider2D* box = box2D.Get()) box->SetEnabled(false);
}

void Boss_SuperAttackFlame::OnTriggerEnter2D(engine::Collider2D& other) {
    if (hitPlayer) return;
    engine::Object& target = other.GetObject();
    // Returning before the flag is set means a contact on this layer does not use up the single
    // hit.
    if (target.Layer() == GetWorld().Layers().NameToLayer("HidingZone")) return;
    ICombatHero* hero = ICombatHero::On(target);
    if (!hero) return;
    // Zero force: the flame hurts without pushing.
    boss::HurtHero(*hero, damage, {0, 0}, &GetObject(), {0, 0});
    hitPlayer = true;
    // Ends the burning state early, while the particles go on until TurnOff.
    if (engine::BoxCollider2D* box = box2D.Get()) box->SetEnabled(false);
}

bool Boss_SuperAttackFlame::Burning() const {
    const engine::BoxCollider2D* box = box2D.Get();
    return box && box->Enabled();
}

ENGINE_ENUM(Boss_SuperAttackFlame::EffectType, Effect1, Effect2, Effect3);

ENGINE_CLASS(Boss_SuperAttackFlame, engine::Behaviour) {
    FIELD(layerGround);
    FIELD(timeOn);
    FIELD(timeOff);
    FIELD(damage);
    FIELD(beginParticSys);
    FIELD(effectChoose);
    FIELD(FX1);
    FIELD(FX2);
    FIELD(FX3);
    FIELD(sound);
    METHOD(TurnOn);
    METHOD(TurnOff);
    VALUE(hitPlayer);
    VALUE(burning, &Boss_SuperAttackFlame::Burning);
}
