// The spring's launch.
#include "level/Spring.h"

#include "contracts/ICombatHero.h"
#include "engine/Object.h"
#include "engine/World.h"

// Throws the hero looked up in the scene, so the object passed to StandOnEvent plays no part. The
// vertical speed is replaced, not added to, and a missing hero or animator is skipped.
void Spring::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void Spring::Push() {
    if (ICombatHero* hero = ICombatHero::InScene(GetWorld())) hero->SetForce({hero->HorizontalVelocity(), pushUp}, true);
    if (anim) anim->SetTrigger("push");
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

ENGINE_CLASS(Spring, engine::Behaviour) {
    FIELD(pushUp);
    FIELD(soundEffect);
    FIELD(soundEffectVolume);
    METHOD(Push);
}
