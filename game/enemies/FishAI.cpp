/*
 * Any hit, whatever its damage, plays the death effect and sound, drops the loot and destroys the
 * swimmer.
 */
#include "enemies/FishAI.h"

#include "enemies/CreatureParts.h"
#include "engine/Transform.h"
#include "engine/World.h"

void FishAI::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* /*instigator*/, engine::Vec3 /*hitPoint*/) {
    // Destruction is deferred, so a second hit before it happens would otherwise repeat the effect
    // and the drop.
    if (GetObject().IsPendingDestroy()) return;
    creature::CreateEffect(GetObject(), DestroyEffect, GetTransform().Position(), GetTransform().Rotation());
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    creature::Drop(GetObject());
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(FishAI, engine::Behaviour) {
    FIELD(DestroyEffect);
    FIELD(deadSound);
    FIELD(deadSoundVolume);
}
