/*
 * Kills the creature on any hit, whatever the damage: effect, sound and drop, then destruction.
 */
#include "enemies/MonsterUpDown.h"

#include "enemies/CreatureParts.h"
#include "engine/Transform.h"
#include "engine/World.h"

void MonsterUpDown::TakeDamage(int /*damage*/, engine::Vec2 /*force*/, engine::Object* /*instigator*/, engine::Vec3 /*hitPoint*/) {
    // A further hit while destruction is pending would drop and sound again.
    if (GetObject().IsPendingDestroy()) return;
    creature::CreateEffect(GetObject(), destroyFX, GetTransform().Position());
    SoundManager::PlaySfx(deadSound);
    creature::Drop(GetObject());
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(MonsterUpDown, engine::Behaviour) {
    FIELD(destroyFX);
    FIELD(deadSound);
}
