// Sending the hero to the other pad, never into solid ground.
#include "triggers/Teleport.h"

#include <string>

#include "contracts/IHeroTransit.h"
#include "contracts/IPlayer.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "gameflow/GameManager.h"

namespace {
// Engine-wide tolerance for "the same point".
constexpr float kSamePoint = 0.00001f;
// How far above a pad the hero may be lifted out of ground, and in which steps.
constexpr float kMaxLift = 3;
constexpr float kLiftStep = 0.05f;
// Boxes that merely touch the ground are not inside it.
constexpr float kSkin = 0.02f;
}  // namespace

void Teleport::TeleportPlayer(engine::Vec3 currentPos) {
    GameManager* game = GameManager::Instance.Get();
    IPlayer* hero = game ? game->Player() : nullptr;
    auto* transit = hero ? hero->GetObject().GetComponent<IHeroTransit>() : nullptr;
    if (!transit) return;
    SoundManager::PlaySfx(sound);
    const bool fromFirst = position1 && engine::Vec3::Distance(currentPos, position1->Position()) < kSamePoint;
    const engine::Ref<engine::Transform>& exit = fromFirst ? position2 : position1;
    if (!exit) {
        engine::Log::Error(GetObject().Name() + ": Teleport has no " + (fromFirst ? "position2" : "position1") +
                               "; the hero stays",
                           &GetObject());
        return;
    }
    const std::optional<engine::Vec3> spot = ClearSpotAt(hero->GetObject(), exit->Position());
    if (!spot) {
        engine::Log::Error(GetObject().Name() + ": no room for the hero at the exit pad " + exit->GetObject().Name() +
                               " (it lies inside the ground); the hero stays",
                           &GetObject());
        return;
    }
    transit->TeleportTo(*spot, teleportTimer);
}

std::optional<engine::Vec3> Teleport::ClearSpotAt(const engine::Object& hero, engine::Vec3 pad) const {
    const auto* box = hero.GetComponent<engine::BoxCollider2D>();
    const GameManager* game = GameManager::Instance.Get();
    if (!box || !game) return pad;
    const engine::Vec3 heroAt = hero.GetTransform().Position();
    const engine::Bounds2D bounds = box->Bounds();
    const engine::Vec2 fromPivot = bounds.Center() - engine::Vec2{heroAt.x, heroAt.y};
    const engine::Vec2 size{bounds.Size().x - 2 * kSkin, bounds.Size().y - 2 * kSkin};
    engine::Physics2D& physics = GetWorld().GetSystem<engine::Physics2D>();
    const engine::QueryFilter solid(game->groundLayer, false);
    for (float lift = 0; lift <= kMaxLift; lift += kLiftStep) {
        const engine::Vec3 spot{pad.x, pad.y + lift, heroAt.z};
        if (!physics.OverlapBox(engine::Vec2{spot.x, spot.y} + fromPivot, size, 0, solid).collider) return spot;
    }
    return std::nullopt;
}

ENGINE_CLASS(Teleport, engine::Behaviour) {
    FIELD(position1);
    FIELD(position2);
    FIELD(teleportTimer);
    FIELD(sound);
}
