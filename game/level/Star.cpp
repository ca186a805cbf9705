// Never overshoots the hero; the depth of the object is kept.
#include "level/Star.h"

#include "contracts/IPlayer.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameflow/GameManager.h"

// Steps toward the hero's current position by speed times frame time, so speed 2 over a 0.02 s
// frame moves 0.04 units. The target is read anew each frame, and nothing moves while there is no
// GameManager or player.
void Star::Update() {
    GameManager* game = GameManager::Instance.Get();
    IPlayer* hero = game ? game->Player() : nullptr;
    if (!hero) return;
    engine::Transform& t = GetTransform();
    const engine::Vec3 at = t.Position();
    const engine::Vec3 target = hero->GetTransform().Position();
    const engine::Vec2 next =
        engine::Mathf::MoveTowards(engine::Vec2{at.x, at.y}, engine::Vec2{target.x, target.y}, speed * engine::Time::DeltaTime());
    t.SetPosition({next.x, next.y, at.z});
}

ENGINE_CLASS(Star, engine::Behaviour) { FIELD(speed); }
