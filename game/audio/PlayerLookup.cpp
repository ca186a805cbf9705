// The hero is the active object tagged "Player" until the player class can be asked directly.
#include "audio/PlayerLookup.h"

#include "engine/World.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}

namespace PlayerLookup {

bool IsPlayer(const engine::Object& object) { return object.CompareTag(kPlayerTag); }

engine::Transform* Find(engine::World& world) {
    const auto players = world.FindWithTag(kPlayerTag);
    return players.empty() ? nullptr : &players.front()->GetTransform();
}

}  // namespace PlayerLookup
