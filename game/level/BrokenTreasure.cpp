// The box's own drop table rolls once; its collider goes so nothing bumps it again.
#include "level/BrokenTreasure.h"

#include "contracts/IDropTable.h"
#include "contracts/IPlayer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameflow/GameManager.h"

namespace {
// Null when there is no GameManager, or when it has no player to give, so callers have to test the
// result.
IPlayer* Hero() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->Player() : nullptr;
}
}  // namespace

void BrokenTreasure::TakeDamage(int, engine::Vec2, engine::Object*, engine::Vec3) { Open(); }

void BrokenTreasure::DestroyAndGivePlayerProp() { Open(); }

void BrokenTreasure::BoxHit() {
    Open();
    // This runs even if the box was opened before, because Open returns early without telling
    // BoxHit.
    if (IPlayer* hero = Hero()) hero->SetVerticalVelocity(0);
}

void BrokenTreasure::Open() {
    if (isWorked) return;
    // Set before the drop and the effects, so a second call made while they run finds the box
    // already opened and drops nothing more.
    isWorked = true;
    if (auto* table = GetComponent<IDropTable>()) table->SpawnItem();
    // A ChangeSprite box stays in the world after opening, so destroying the object cannot be
    // relied on to end its collisions.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    SoundManager::PlaySfx(sound, volume);
    if (blockTyle == BlockTyle::ChangeSprite) {
        auto* picture = GetComponent<engine::SpriteRenderer>();
        if (!picture) picture = GetObject().GetComponentInChildren<engine::SpriteRenderer>();
        if (picture && !changeSprite.path.empty()) picture->sprite = changeSprite;
        // An opened ChangeSprite box ends here even if it has no picture to swap; destroyFX and
        // the removal below belong to Destroyable boxes.
        return;
    }
    if (destroyFX) GetWorld().Instantiate(*destroyFX, GetTransform().Position(), engine::Quat::Identity());
    GetWorld().Destroy(&GetObject());
}

ENGINE_ENUM(BrokenTreasure::BlockTyle, Destroyable, ChangeSprite);

ENGINE_CLASS(BrokenTreasure, engine::Behaviour) {
    FIELD(blockTyle);
    FIELD(changeSprite);
    FIELD(destroyFX);
    FIELD(volume);
    FIELD(sound);
    VALUE(isWorked);
    METHOD(DestroyAndGivePlayerProp);
}
