// The hero is the object that carries the Player component, whatever its tag.
#include "audio/PlayerLookup.h"

#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"

namespace PlayerLookup {

bool IsPlayer(const engine::Object& object) { return object.GetComponent<Player>() != nullptr; }

engine::Transform* Find(engine::World& world) {
    // Through the flow manager when the scene has one, as every gameplay component does.
    GameManager* game = GameManager::Instance.Get();
    Player* hero = game && &game->GetWorld() == &world ? game->Player() : nullptr;
    if (!hero) hero = world.FindObjectOfType<Player>();
    return hero ? &hero->GetTransform() : nullptr;
}

}  // namespace PlayerLookup
