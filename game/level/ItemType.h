// A pick-up the hero takes by touching it: coins, darts, a heart, triple darts. Placed items hang
// where they are; thrown ones (drops, treasure) fly out, land and vanish after a while.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/IItemType.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"

class ItemType : public engine::Behaviour, public IItemType {
public:
    enum class Type { coin = 0, dart = 1, hearth = 2, tripleDart = 3 };

    Type itemType = Type::coin;
    /// Coins, darts or health points given.
    int amount = 1;
    float soundVol = 0.8f;
    SoundManager::Clip sound;
    /// Thrown out under physics (true) or hanging in place (false).
    bool gravity = false;
    /// Seconds a thrown item stays once it has stopped rising.
    float timeLiveAfterSpawned = 6;
    /// A thrown item leaves at (random in -x..x, y).
    engine::Vec2 forceSpawn{-5, 5};
    /// Taken from the pool where the item is collected.
    engine::Ref<engine::Object> effect;

    bool isCollected = false;
    bool allowCollect = false;

    /// Right after creation, before the item starts: thrown or not, and its launch (zero keeps
    /// forceSpawn).
    void Init(bool useGravity, engine::Vec2 pushForce) override;
    /// The hero overlaps the item; it gives once, when it may be collected.
    void Collect() override;

protected:
    void Start() override;

private:
    engine::Routine SpawnCo();
};
