// The rotation wobbles by nudging each of its four quaternion components, then normalising.
#include "effects/ShakingHelper.h"

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"

void ShakingHelper::Awake() {
    // Settled here so that Start, which may begin a shake at once, already has its target.
    if (!Target) Target = &GetObject();
    Shaking = false;
}

void ShakingHelper::Start() {
    if (playOnStart) DoShake(false);
}

void ShakingHelper::DoShake(bool loop) {
    // A call during a shake changes nothing, not even the loop flag. Taking the origin again now
    // would record a jittered pose as the resting one.
    if (Shaking) return;
    isLoop = loop;
    SoundManager::PlaySfx(sound);
    if (engine::Object* target = Target.Get()) {
        OriginalPos = target->GetTransform().Position();
        OriginalRot = target->GetTransform().Rotation();
    }
    ShakeDecay = shakeDecay;
    ShakeIntensity = shakeIntensity;
    Shaking = true;
}

// ShakeIntensity is left alone, so Update goes on trembling until it runs out; with isLoop off it
// is not refilled.
void ShakingHelper::StopShake() {
    Shaking = false;
    isLoop = false;
}

void ShakingHelper::Update() {
    engine::Object* target = Target.Get();
    // The remaining intensity, not Shaking, drives the tremble.
    if (ShakeIntensity > 0) {
        if (target) {
            engine::Transform& t = target->GetTransform();
            // Offset from the stored origin and not from the current position, so the jitter never
            // adds up to a drift.
            t.SetPosition(OriginalPos + engine::Random::InsideUnitSphere() * ShakeIntensity);
            const float w = ShakeIntensity * wide;
            auto wobble = [w] { return engine::Random::Range(-w, w); };
            const engine::Quat q = OriginalRot;
            t.SetRotation(engine::Quat{q.x + wobble(), q.y + wobble(), q.z + wobble(), q.w + wobble()}.Normalized());
        }
        // Falls even when the target has gone, so the shake still comes to an end.
        ShakeIntensity -= ShakeDecay;
    } else if (Shaking) {
        // A looping shake refills its intensity here and trembles again from the next frame.
        if (isLoop) ShakeIntensity = shakeIntensity;
        else Shaking = false;
    }
}

void ShakingHelper::OnDisable() { StopShake(); }

ENGINE_CLASS(ShakingHelper, engine::Behaviour) {
    FIELD(playOnStart);
    FIELD(sound);
    FIELD(Shaking);
    FIELD(shakeDecay);
    FIELD(shakeIntensity);
    FIELD(wide);
    FIELD(ShakeDecay);
    FIELD(ShakeIntensity);
    FIELD(OriginalPos);
    FIELD(OriginalRot);
    FIELD(Target);
    FIELD(timeShake);
    FIELD(timeRate);
    FIELD(isLoop);
    METHOD(DoShake);
    METHOD(StopShake);
}
