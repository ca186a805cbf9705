// Placed items wait for the hero; thrown ones get a body, land, and count only once they fall.
#include "level/ItemType.h"

#include "contracts/IPlayer.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"

namespace {
constexpr float kNotCollectableAfterThrow = 0.1f;
}

void ItemType::Init(bool useGravity, engine::Vec2 pushForce) {
    gravity = useGravity;
    if (pushForce.x != 0 || pushForce.y != 0) forceSpawn = pushForce;
}

void ItemType::Start() { StartRoutine(SpawnCo()); }

// The first collider is the item's body: a trigger while it hangs, solid while it is thrown so
// it lands. A thrown item's template carries a second, trigger collider the hero touches.
engine::Routine ItemType::SpawnCo() {
    engine::Collider2D* body = GetComponent<engine::Collider2D>();
    if (!gravity) {
        if (body) body->SetTrigger(true);
        allowCollect = true;
        co_return;
    }
    auto* rig = GetComponent<engine::Rigidbody2D>();
    if (!rig) rig = GetObject().AddComponent<engine::Rigidbody2D>();
    rig->fixedRotation = true;
    rig->SetVelocity({engine::Random::Range(-forceSpawn.x, forceSpawn.x), forceSpawn.y});
    if (body) body->SetTrigger(false);
    co_await engine::Wait(kNotCollectableAfterThrow);
    engine::Ref<engine::Rigidbody2D> held = rig;
    co_await engine::While([held] { return held && held->Velocity().y > 0; });
    allowCollect = true;
    co_await engine::Wait(timeLiveAfterSpawned);
    GetWorld().Destroy(&GetObject());
}

void ItemType::Collect() {
    if (!allowCollect || isCollected) return;
    isCollected = true;
    GameManager* game = GameManager::Instance.Get();
    IPlayer* hero = game ? game->Player() : nullptr;
    switch (itemType) {
        case Type::coin: GlobalValue::SavedCoins(GlobalValue::SavedCoins() + amount); break;
        case Type::dart:
            if (game) game->AddBullet(amount);
            break;
        case Type::hearth:
            if (hero) hero->GiveHealth(amount, &GetObject());
            break;
        case Type::tripleDart:
            if (hero) hero->SetTripleDarts();
            break;
    }
    SoundManager::PlaySfx(sound, soundVol);
    if (effect)
        if (engine::Object* fx = GetWorld().Pool().Take(*effect, true)) fx->GetTransform().SetPosition(GetTransform().Position());
    GetWorld().Destroy(&GetObject());
}

ENGINE_ENUM(ItemType::Type, coin, dart, hearth, tripleDart);

ENGINE_CLASS(ItemType, engine::Behaviour) {
    FIELD(itemType);
    FIELD(amount);
    FIELD(soundVol);
    FIELD(sound);
    FIELD(gravity);
    FIELD(timeLiveAfterSpawned);
    FIELD(forceSpawn);
    FIELD(effect);
    VALUE(isCollected);
    VALUE(allowCollect);
}
