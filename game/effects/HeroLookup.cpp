/*
 * Searches all behaviours in the world on every call and skips a hero about to be destroyed;
 * callers must handle null.
 */
#include "effects/HeroLookup.h"

#include "engine/World.h"
#include "gameflow/GameManager.h"

engine::Object* HeroLookup::Find(engine::World& world) {
    if (!GameManager::Instance) return nullptr;
    for (engine::Behaviour* b : world.FindObjectsOfType<engine::Behaviour>())
        if (b->Class().name == "Player" && !b->IsPendingDestroy()) return &b->GetObject();
    return nullptr;
}
