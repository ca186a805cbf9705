// The hero is the object that carries the Player component, whatever its tag.
#include "audio/PlayerLookup.h"

#include "contracts/IPlayer.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"

namespace PlayerLookup {

bool IsPlayer(const engine::Object& object) { return object.GetComponent<IPlayer>() != nullptr; }

engine::Transform* Find(engine::World& world) {
    // Through the flow manager when the scene has one, as every gameplay component does.
    GameManager* game = GameManager::Instance.Get();
    IPlayer* hero = game && &game->GetWorld() == &world ? game->Player() : nullptr;
    if (!hero) hero = world.FindObjectOfType<IPlayer>();
    return hero ? &hero->GetTransform() : nullptr;
}

}  // namespace PlayerLookup
