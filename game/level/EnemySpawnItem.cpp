// Drops are thrown copies of item templates; unset entries and empty lists drop nothing.
#include "level/EnemySpawnItem.h"

#include "engine/Random.h"
#include "engine/World.h"
#include "level/ItemType.h"

namespace {
// An entry picked uniformly; null for an empty list or an unset entry.
const engine::Object* Pick(const std::vector<engine::Ref<engine::Object>>& list) {
    if (list.empty()) return nullptr;
    return list[engine::Random::Range(0, static_cast<int>(list.size()))].Get();
}
}  // namespace

// The offset is added in world axes, ignoring the owner's rotation and scale: an owner at (4, 2,
// 0) with the default offset drops at (4, 3, 0).
engine::Vec3 EnemySpawnItem::DropPoint() const {
    const engine::Vec3 at = GetTransform().Position();
    return {at.x + localOffset.x, at.y + localOffset.y, at.z};
}

void EnemySpawnItem::Throw(const engine::Object& item) {
    engine::Object* copy = GetWorld().Instantiate(item, DropPoint(), engine::Quat::Identity());
    // Must follow creation directly, because the item reads its gravity and launch when it starts.
    // A template without an `ItemType` simply appears at the drop point.
    if (auto* pickUp = copy->GetComponent<ItemType>()) pickUp->Init(true, spawnForce);
}

void EnemySpawnItem::SpawnItem() {
    if (useSpawn) {
        for (int roll = 0; roll < spawnNumber; ++roll) {
            // Each roll is independent, and a chance of 0 never drops. One call can drop up to
            // `spawnNumber` items from this table.
            if (randomChanceItem.empty() || engine::Random::Value() >= chanceSpawn) continue;
            if (const engine::Object* item = Pick(randomChanceItem)) Throw(*item);
        }
    }
    // With either switch on, the sound below plays even if every roll came up empty.
    if (!useSpawn && !useForceSpawnItem) return;
    if (useForceSpawnItem) {
        if (forceSpawnObj) GetWorld().Instantiate(*forceSpawnObj, DropPoint(), engine::Quat::Identity());
        if (const engine::Object* item = Pick(forceSpawnRandomItem)) Throw(*item);
    }
    SoundManager::PlaySfx(sound);
}

ENGINE_CLASS(EnemySpawnItem, engine::Behaviour) {
    FIELD(useSpawn);
    FIELD(spawnNumber);
    FIELD(chanceSpawn);
    FIELD(randomChanceItem);
    FIELD(useForceSpawnItem);
    FIELD(forceSpawnRandomItem);
    FIELD(forceSpawnObj);
    FIELD(sound);
    FIELD(localOffset);
    FIELD(spawnForce);
}
