// A drop table: what an enemy, a boss or a treasure box leaves when it dies, is hit or breaks.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/IDropTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class EnemySpawnItem : public engine::Behaviour, public IDropTable {
public:
    /// Roll the chance table.
    bool useSpawn = true;
    /// Rolls of the chance table.
    int spawnNumber = 1;
    /// Chance, 0..1, that one roll drops something.
    float chanceSpawn = 0.5f;
    /// Item templates a successful roll picks from.
    std::vector<engine::Ref<engine::Object>> randomChanceItem;
    /// Also drop the guaranteed items.
    bool useForceSpawnItem = true;
    /// One of these is always dropped.
    std::vector<engine::Ref<engine::Object>> forceSpawnRandomItem;
    /// Created with the guaranteed drop.
    engine::Ref<engine::Object> forceSpawnObj;
    SoundManager::Clip sound;
    /// Where drops appear, from the owner.
    engine::Vec2 localOffset{0, 1};
    /// Launch handed to dropped items.
    engine::Vec2 spawnForce{0, 3};

    /// Rolls the table once.
    void SpawnItem() override;

private:
    engine::Vec3 DropPoint() const;
    /// Creates the item at the drop point and throws it.
    void Throw(const engine::Object& item);
};
