// A block the hero bumps from below (or hits with a weapon): each hit releases a random
// treasure and knocks off enemies standing on it; when its hits run out it breaks or is spent.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/IBoxHit.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/ICrushesEnemies.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class Block : public engine::Behaviour, public IBoxHit, public ICanTakeDamage, public ICrushesEnemies {
public:
    /// Destroyable: breaks when spent; Rocky: stays as a spent block.
    enum class BlockTyle { Destroyable = 0, Rocky = 1 };

    BlockTyle blockTyle = BlockTyle::Destroyable;
    int maxHit = 1;
    /// Upward push given to enemies standing on it.
    float pushEnemyUp = 7;
    /// Radius of the enemy check at the spawn point.
    float sizeDetectEnemies = 0.25f;
    /// Created where a Destroyable block breaks.
    engine::Ref<engine::Object> DestroyEffect;
    /// One is picked at random on every hit.
    std::vector<engine::Ref<engine::Object>> Treasure;
    /// Where treasure appears and enemies are looked for, above the block.
    engine::Ref<engine::Transform> spawnPoint;
    /// The spent Rocky block's picture.
    engine::Asset<engine::Sprite> imageBlockStatic;
    SoundManager::Clip soundDestroy;
    float soundDestroyVolume = 0.5f;
    SoundManager::Clip soundSpawn;
    float soundSpawnVolume = 0.5f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int currentHitLeft = 0;
    bool isWaitNextHit = false;

    void BoxHit() override;
    /// Any damage counts as one bump.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Awake() override;

private:
    engine::Routine HitCo();
    engine::Vec3 SpawnAt() const;
    /// Creates a random treasure; true when one came out.
    bool ReleaseTreasure();
    void BumpEnemies();
};
