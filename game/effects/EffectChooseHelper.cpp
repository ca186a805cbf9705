// The chosen variant is made once, at start; a variant left unset makes nothing.
#include "effects/EffectChooseHelper.h"

#include "effects/FollowObject.h"
#include "engine/FieldType.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "effects/HeroLookup.h"

// A value outside the three cases gives null, which Start treats like a variant left unset.
const engine::Object* EffectChooseHelper::Chosen() const {
    switch (effectChoose) {
        case EffectType::Effect1: return Effect1.Get();
        case EffectType::Effect2: return Effect2.Get();
        case EffectType::Effect3: return Effect3.Get();
    }
    return nullptr;
}

void EffectChooseHelper::Start() {
    // Scheduled before the variant is looked up, so this object is still removed on time when
    // there is nothing to create.
    if (autoDestroy != 0) GetWorld().Destroy(&GetObject(), autoDestroy);
    const engine::Object* effect = Chosen();
    if (!effect) return;
    engine::Transform& own = GetTransform();
    // The place comes from this object, but the rotation is the variant's own.
    engine::Object* fx = GetWorld().Instantiate(*effect, own.Position(), effect->GetTransform().Rotation());
    engine::Transform& t = fx->GetTransform();

    const engine::Object* hero = HeroLookup::Find(GetWorld());
    // A negative y scale is what marks the hero as upside down; with no hero the effect stays
    // unmirrored.
    if (scaleWithPlayer && hero && hero->GetTransform().LocalScale().y < 0) {
        engine::Vec3 scale = t.LocalScale();
        scale.x = -scale.x;
        t.SetLocalScale(scale);
        t.SetEulerAngles(t.EulerAngles() + engine::Vec3{180, 0, 0});
    }
    if (setFxAsChild) {
        t.SetParent(&own);
    } else {
        // Init names the target explicitly, because FollowObject falls back to the main camera
        // when it starts without one.
        fx->AddComponent<FollowObject>()->Init(followTarget ? followTarget : engine::Ref<engine::Transform>(&own));
    }
}

ENGINE_ENUM(EffectChooseHelper::EffectType, Effect1, Effect2, Effect3);

ENGINE_CLASS(EffectChooseHelper, engine::Behaviour) {
    FIELD(setFxAsChild);
    FIELD(followTarget);
    FIELD(autoDestroy);
    FIELD(effectChoose);
    FIELD(Effect1);
    FIELD(Effect2);
    FIELD(Effect3);
    FIELD(scaleWithPlayer);
}
