// The hero behind a collider that touched a pick-up, when it is alive and in control.
#pragma once

#include "contracts/ICombatHero.h"
#include "contracts/IPlayer.h"
#include "engine/Object.h"

/// The hero on `toucher`, or null when `toucher` is no hero or the hero is not playing (dead,
/// teleporting, the level won): such a hero takes nothing.
inline IPlayer* PlayingHero(const engine::Object& toucher) {
    const ICombatHero* combat = ICombatHero::On(toucher);
    if (!combat || !combat->IsPlaying()) return nullptr;
    return toucher.GetComponent<IPlayer>();
}
