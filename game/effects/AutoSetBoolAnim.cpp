/*
 * Sets an animator bool to its starting value, then flips it for as long as the routine runs, with
 * a sound for the new state if the hero is near.
 */
#include "effects/AutoSetBoolAnim.h"

#include "contracts/IPlayer.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"

void AutoSetBoolAnim::Start() { StartRoutine(Cycle()); }

void AutoSetBoolAnim::Apply() {
    if (engine::Animator* a = anim.Get()) a->SetBool(boolName, state);
}

engine::Routine AutoSetBoolAnim::Cycle() {
    state = stateOnStart;
    Apply();
    // This wait adds to the first one in the loop: with the defaults, the first flip comes after 1
    // + 2 = 3 s.
    co_await engine::Wait(delayOnStart);
    while (true) {
        co_await engine::Wait(rate);
        state = !state;
        Apply();
        const GameManager* game = GameManager::Instance.Get();
        const IPlayer* hero = game ? game->Player() : nullptr;
        // Skips only the sound; the wait at the top of the loop still paces the next flip.
        if (!hero) continue;
        const engine::Vec3 d = hero->GetTransform().Position() - GetTransform().Position();
        // Depth is left out of the distance.
        if (engine::Vec2{d.x, d.y}.Magnitude() < playSoundPlayerInRange) SoundManager::PlaySfx(state ? soundOpen : soundClose);
    }
}

ENGINE_CLASS(AutoSetBoolAnim, engine::Behaviour) {
    FIELD(anim);
    FIELD(boolName);
    FIELD(stateOnStart);
    FIELD(delayOnStart);
    FIELD(rate);
    FIELD(soundOpen);
    FIELD(soundClose);
    FIELD(playSoundPlayerInRange);
    FIELD(state);
}
