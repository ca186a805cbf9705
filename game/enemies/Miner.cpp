// The mine's blinking, watch and blast.
#include "enemies/Miner.h"

#include "contracts/ICanFreeze.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kCheckPeriod = 0.1f;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

// Casting each component finds interfaces such as ICanTakeDamage whatever the concrete class. The
// first match on this object wins; children are not searched.
template <class T>
T* FindOn(engine::Object& object) {
    for (const auto& c : object.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
}  // namespace

// The damage and radius must be stored before Explode, which uses them within the same call.
void Miner::Init(bool blowUpImmediately, int damageMax, float damageRadius) {
    damageFromCenter = damageMax;
    radius = damageRadius;
    blowUpOnStart = blowUpImmediately;
    if (blowUpImmediately) Explode();
}

void Miner::OnEnable() {
    // A mine that goes off in Start needs no watch, and one that has already gone off must not
    // begin a new one.
    if (!blowUpOnStart && autoCheckPlayer && !exploded_) InvokeRepeating("CheckPlayer", 0, kCheckPeriod);
}

void Miner::Start() {
    // Init may have set the mine off before Start runs.
    if (exploded_) return;
    // A mine placed with the flag goes off as soon as the level starts, as Init would make it.
    if (blowUpOnStart) {
        Explode();
        return;
    }
    if (!sprite) sprite = GetObject().GetComponentInChildren<engine::SpriteRenderer>();
    if (blinking) Invoke("LightChange", delayOn);
}

void Miner::LightChange() {
    isImageOn = !isImageOn;
    if (engine::SpriteRenderer* s = sprite.Get()) s->sprite = isImageOn ? imageOn : imageOff;
    // Each toggle schedules the next by the state just entered: by default 0.2 seconds lit, then
    // 0.8 dark, one blink a second.
    Invoke("LightChange", isImageOn ? delayOff : delayOn);
}

void Miner::CheckPlayer() {
    // Mines lie on a target layer so that blasts reach them, but neither this mine nor a
    // neighbouring one is what it watches for: a row of mines would go off by itself.
    for (const engine::RaycastHit2D& hit : GetWorld().GetSystem<engine::Physics2D>().OverlapCircleAll(
             Flat(GetTransform().Position()), checkRadius, engine::QueryFilter(targetLayer)))
        if (hit.object && !hit.object->GetComponent<Miner>()) {
            Explode();
            return;
        }
}

void Miner::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* instigator, engine::Vec3 /*hitPoint*/) {
    // DamageAround names this object as the instigator, and its circle can take in the mine's own
    // collider.
    if (instigator == &GetObject()) return;
    Explode();
}

void Miner::Explode() {
    if (exploded_) return;
    // The flag must be set before the blast, as chains run nested inside it. Mine A hits mine B, B
    // explodes at once and hits A back, and A's second Explode returns here; without the flag the
    // two would call each other endlessly.
    exploded_ = true;
    // Stops the blinking and the watch, which could otherwise still fire before the object is
    // destroyed.
    CancelInvoke();
    const engine::Vec3 at = GetTransform().Position();
    for (const engine::Ref<engine::Object>& fx : ExplosionFX) {
        if (!fx) continue;
        if (engine::Object* e = GetWorld().Pool().Take(*fx, true)) e->GetTransform().SetPosition(at);
    }
    if (playEarthQuake)
        if (engine::Camera* camera = engine::Camera::Main()) camera->Shake(_eqTime, _eqSpeed, _eqSize);
    if (canMakeDamage) DamageAround();
    SoundManager::PlaySfx(soundDestroy);
    GetWorld().Destroy(&GetObject());
}

void Miner::DamageAround() {
    const std::vector<engine::RaycastHit2D> hits = GetWorld().GetSystem<engine::Physics2D>().OverlapCircleAll(
        Flat(GetTransform().Position()), radius, engine::QueryFilter(targetLayer));
    engine::Object& self = GetObject();
    for (const engine::RaycastHit2D& hit : hits) {
        // A neighbour's nested blast may have finished off an object further down this list, so
        // each one is checked when its turn comes.
        if (!hit.object || hit.object->IsPendingDestroy()) continue;
        // An object that can be both frozen and hurt is frozen first, then takes the damage.
        if (canFreezeEnemy)
            if (auto* frozen = FindOn<ICanFreeze>(*hit.object)) frozen->Freeze(&self);
        // The zero force means the blast itself pushes nothing.
        if (auto* target = FindOn<ICanTakeDamage>(*hit.object))
            target->TakeDamage(damageFromCenter, {0, 0}, &self, {hit.point.x, hit.point.y, 0});
    }
}

ENGINE_CLASS(Miner, engine::Behaviour) {
    FIELD(blowUpOnStart);
    FIELD(sprite);
    FIELD(blinking);
    FIELD(imageOn);
    FIELD(imageOff);
    FIELD(delayOn);
    FIELD(delayOff);
    FIELD(ExplosionFX);
    FIELD(soundDestroy);
    FIELD(autoCheckPlayer);
    FIELD(checkRadius);
    FIELD(canMakeDamage);
    FIELD(canFreezeEnemy);
    FIELD(damageFromCenter);
    FIELD(radius);
    FIELD(targetLayer);
    FIELD(playEarthQuake);
    FIELD(_eqTime);
    FIELD(_eqSpeed);
    FIELD(_eqSize);
    VALUE(isImageOn);
    VALUE(exploded, [](const Miner& m) { return m.HasExploded(); });
    // Both methods are listed because they are invoked by name.
    METHOD(LightChange);
    METHOD(CheckPlayer);
}
