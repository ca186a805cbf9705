// One hit at a time: a hit in progress, or a spent block, ignores further bumps.
#include "level/Block.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

namespace {
// Handed as the damage to each ICanTakeDamage target that BumpEnemies finds; the target's own
// TakeDamage decides what becomes of it.
constexpr int kBumpDamage = 10000;
}

void Block::Awake() {
    anim = GetComponent<engine::Animator>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) spriteRenderer = GetObject().GetComponentInChildren<engine::SpriteRenderer>();
    // A maxHit of 0 or less still gives one hit. Without the lower bound BoxHit would refuse the
    // block from the start.
    currentHitLeft = std::max(maxHit, 1);
    if (!spawnPoint) engine::Log::Warning("Block has no spawnPoint: treasure appears at the block", &GetObject());
}

void Block::BoxHit() {
    // The flag covers a hit still in progress. The count covers a spent Rocky block, which stays
    // in the world with 0 hits left.
    if (isWaitNextHit || currentHitLeft <= 0) return;
    StartRoutine(HitCo());
}

void Block::TakeDamage(int, engine::Vec2, engine::Object*, engine::Vec3) { BoxHit(); }

engine::Vec3 Block::SpawnAt() const { return spawnPoint ? spawnPoint->Position() : GetTransform().Position(); }

// The result tells HitCo whether soundSpawn has already played for this hit. An empty list or an
// empty slot gives false, with nothing created and no sound.
bool Block::ReleaseTreasure() {
    if (Treasure.empty()) return false;
    const engine::Object* treasure = Treasure[engine::Random::Range(0, static_cast<int>(Treasure.size()))].Get();
    if (!treasure) return false;
    GetWorld().Instantiate(*treasure, SpawnAt(), engine::Quat::Identity());
    SoundManager::PlaySfx(soundSpawn, soundSpawnVolume);
    return true;
}

void Block::BumpEnemies() {
    const int enemies = GetWorld().Layers().NameToLayer("Enemies");
    // A negative index means the layer is not there, and it could not be used as the shift count
    // of the mask below.
    if (enemies < 0) return;
    const engine::Vec3 at = SpawnAt();
    std::vector<engine::Object*> bumped;
    for (const engine::RaycastHit2D& hit : GetWorld().GetSystem<engine::Physics2D>().OverlapCircleAll(
             {at.x, at.y}, sizeDetectEnemies, engine::QueryFilter(engine::LayerMask{1u << enemies}))) {
        engine::Object* o = hit.object;
        // An object with several colliders can turn up in several hits, so `bumped` keeps it from
        // being damaged twice. Blocks are skipped because a Block is itself an ICanTakeDamage, and
        // damage to it would count as a bump.
        if (!o || o->GetComponent<Block>() || std::find(bumped.begin(), bumped.end(), o) != bumped.end()) continue;
        bumped.push_back(o);
        if (auto* target = o->GetComponent<ICanTakeDamage>())
            target->TakeDamage(kBumpDamage, {0, pushEnemyUp}, &GetObject(), {});
    }
}

engine::Routine Block::HitCo() {
    isWaitNextHit = true;
    const bool released = ReleaseTreasure();
    BumpEnemies();
    if (anim) anim->SetTrigger("hit");
    // With maxHit 2 the first hit leaves 1 and the block takes bumps again from the next frame.
    // The second leaves 0 and goes on to the Rocky or Destroyable ending below.
    --currentHitLeft;
    if (currentHitLeft > 0) {
        co_await engine::NextFrame();
        isWaitNextHit = false;
        co_return;
    }
    // Clearing the flag does not reopen a spent Rocky block: currentHitLeft stays at 0, and BoxHit
    // tests that as well.
    if (blockTyle == BlockTyle::Rocky) {
        if (spriteRenderer && !imageBlockStatic.path.empty()) spriteRenderer->sprite = imageBlockStatic;
        co_await engine::NextFrame();
        isWaitNextHit = false;
        co_return;
    }
    // The breaking sound plays only when no treasure came out, so it does not sound on top of
    // soundSpawn.
    if (!released) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    if (DestroyEffect) GetWorld().Instantiate(*DestroyEffect, GetTransform().Position(), engine::Quat::Identity());
    isWaitNextHit = false;
    GetWorld().Destroy(&GetObject());
}

ENGINE_ENUM(Block::BlockTyle, Destroyable, Rocky);

ENGINE_CLASS(Block, engine::Behaviour) {
    FIELD(blockTyle);
    FIELD(maxHit);
    FIELD(pushEnemyUp);
    FIELD(sizeDetectEnemies);
    FIELD(DestroyEffect);
    FIELD(Treasure);
    FIELD(spawnPoint);
    FIELD(imageBlockStatic);
    FIELD(soundDestroy);
    FIELD(soundDestroyVolume);
    FIELD(soundSpawn);
    FIELD(soundSpawnVolume);
    VALUE(currentHitLeft);
    VALUE(isWaitNextHit);
}
