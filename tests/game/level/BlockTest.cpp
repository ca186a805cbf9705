// Blocks and treasure boxes: the hero's head bumps them only from below; each hit releases a
// treasure and knocks off enemies standing on the block; spent blocks break or stay spent.
#include <gtest/gtest.h>

#include "contracts/ICanTakeDamage.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/PickUpWorld.h"
#include "level/Block.h"
#include "level/BlockDestroyEffect.h"
#include "level/BrokenTreasure.h"
#include "level/EnemySpawnItem.h"

namespace pickup_test {
namespace {

/// Records the hits it takes.
class Struck : public engine::Behaviour, public ICanTakeDamage {
public:
    // Damage and force in order of arrival, so a test can check both the number of hits and their
    // strength.
    std::vector<std::pair<int, Vec2>> hits;
    void TakeDamage(int damage, Vec2 force, engine::Object*, Vec3) override { hits.push_back({damage, force}); }
};

// Builds blocks around the hero of PickUpWorld. Tests that call BoxHit themselves put the hero 50
// units away, so that he cannot add bumps of his own.
class Blocks : public PickUpWorld {
protected:
    /// A 1 x 1 block on "Platform" centred on `at`, its spawn point on its top face.
    /// Set up while inactive, as data sets a block's fields before it wakes.
    Block& MakeBlock(Vec2 at, Block::BlockTyle type, int hits, int treasures) {
        engine::Object* o = Solid("Block", at, {1, 1}, kPlatform);
        o->SetActive(false);
        o->AddComponent<engine::SpriteRenderer>();
        engine::Object* point = world.CreateObject("SpawnPoint", &o->GetTransform());
        // The block reaches 0.5 above its centre, so the point lies just clear of its top.
        point->GetTransform().SetLocalPosition({0, 0.6f, 0});
        auto* block = o->AddComponent<Block>();
        block->blockTyle = type;
        block->maxHit = hits;
        block->spawnPoint = &point->GetTransform();
        // The templates share one name, so CountNamed("Treasure") gives the number released.
        for (int i = 0; i < treasures; ++i) block->Treasure.push_back(world.CreateTemplate("Treasure"));
        block->DestroyEffect = world.CreateTemplate("Debris");
        o->SetActive(true);
        return *block;
    }
    // Lets the hero move and limits his collisions to the ground and platform layers. It uses the
    // hero, so call it after Build.
    void Walkable() {
        hero->Frozen(false);
        hero->controller->collisionMask = engine::LayerMask{(1u << kGround) | (1u << kPlatform)};
    }
};

// The name becomes part of the test's name. The block's position decides which side the hero
// meets.
struct ApproachCase {
    const char* name;
    Vec2 blockAt;
    int treasures;  // released
};

class BlockApproach : public Blocks, public testing::WithParamInterface<ApproachCase> {};

// The hero stands on a floor at the origin, jumps, and runs right for a second.
TEST_P(BlockApproach, OnlyABumpFromBelowCounts) {
    const ApproachCase& c = GetParam();
    Build({0, 0});
    // The floor is 1 high and centred at -1.2, so its top is at -0.7. The side case's block,
    // centred at -0.2, rests exactly on it.
    Solid("Floor", {0, -1.2f}, {30, 1}, kGround);
    // Five hits are allowed, so a second bump would release a second treasure and fail the count.
    MakeBlock(c.blockAt, Block::BlockTyle::Rocky, 5, 1);
    Walkable();
    // The hero needs a few frames to settle on the floor before he can jump from it.
    Frames(10);
    hero->Jump();
    for (int i = 0; i < 60; ++i) {
        // The run starts after 21 frames, which gives the jump time to reach a block overhead
        // before he moves from under it.
        if (i > 20) hero->MoveRight();
        Frames(1);
    }
    EXPECT_EQ(CountNamed("Treasure"), c.treasures);
}

INSTANTIATE_TEST_SUITE_P(Sides, BlockApproach,
                         testing::Values(ApproachCase{"FromBelow", {0, 2.2f}, 1},
                                         ApproachCase{"FromTheSide", {2.5f, -0.2f}, 0},
                                         ApproachCase{"StoodOn", {0, -0.2f - 1.4f}, 0}),
                         [](const testing::TestParamInfo<ApproachCase>& i) { return std::string(i.param.name); });

// One treasure in the list is enough for three releases, one for each hit. The counts run 1, 2, 3,
// 3, because the fourth round finds no hits left. The block then stays in the world and shows its
// spent sprite.
TEST_F(Blocks, ARockyBlockGivesOnEachOfItsHitsThenStaysSpent) {
    Build({50, 0});
    Block& block = MakeBlock({0, 0}, Block::BlockTyle::Rocky, 3, 1);
    auto spent = engine::Asset<engine::Sprite>("spent");
    block.imageBlockStatic = spent;
    for (int hit = 1; hit <= 4; ++hit) {
        block.BoxHit();
        block.BoxHit();  // a second bump in the same frame is ignored
        // The frames end the pause in which further bumps are ignored, so the next round counts
        // again.
        Frames(2);
        EXPECT_EQ(CountNamed("Treasure"), std::min(hit, 3)) << "hit " << hit;
    }
    EXPECT_EQ(block.currentHitLeft, 0);
    EXPECT_EQ(block.spriteRenderer->sprite.path, "spent");
    EXPECT_EQ(CountNamed("Block"), 1);
}

// With two hits allowed, the weapon uses the first and the block survives. The bump uses the
// second, which removes the block and leaves one piece of debris.
TEST_F(Blocks, ADestroyableBlockBreaksOnItsLastHitWithItsEffect) {
    Build({50, 0});
    Block& block = MakeBlock({0, 0}, Block::BlockTyle::Destroyable, 2, 0);
    block.TakeDamage(1, {}, nullptr, {});  // a weapon counts as a bump
    Frames(2);
    EXPECT_EQ(CountNamed("Block"), 1);
    block.BoxHit();
    Frames(1);
    EXPECT_EQ(CountNamed("Block"), 0);
    EXPECT_EQ(CountNamed("Debris"), 1);
}

// The block's top is at 0.5 and the enemy's lower edge at 0.9 - 0.3 = 0.6, close enough to count
// as standing on it. The enemy at x = 3 is out of reach. The push is pushEnemyUp, straight up.
TEST_F(Blocks, ABumpKnocksOffEnemiesOnTheBlockButNotANeighbouringBlock) {
    Build({50, 0});
    Block& block = MakeBlock({0, 0}, Block::BlockTyle::Rocky, 3, 0);
    block.pushEnemyUp = 7;
    engine::Object* enemy = Solid("Enemy", {0, 0.9f}, {0.6f, 0.6f}, kEnemies);
    auto* struck = enemy->AddComponent<Struck>();
    // Its lower edge is also at 0.6, within reach of the bump. Taking damage costs a block a hit,
    // so a count still at 3 shows it was skipped.
    Block& other = MakeBlock({0.3f, 1.1f}, Block::BlockTyle::Rocky, 3, 0);
    other.GetObject().SetLayer(kEnemies);  // even on the enemies' layer a block is left alone
    engine::Object* away = Solid("Enemy", {3, 0.9f}, {0.6f, 0.6f}, kEnemies);
    auto* missed = away->AddComponent<Struck>();
    block.BoxHit();
    Frames(1);
    ASSERT_EQ(struck->hits.size(), 1u);
    EXPECT_EQ(struck->hits[0].first, 10000);
    EXPECT_EQ(struck->hits[0].second, (Vec2{0, 7}));
    EXPECT_TRUE(missed->hits.empty());
    EXPECT_EQ(other.currentHitLeft, 3);
}

// Three ways to open the box are tried in a row, and one treasure comes out, so the first call
// must close off the others. Opening also sets the hero's upward speed from 8 to 0. ChangeSprite
// leaves the box with a new picture and no collision, while Destroyable removes it.
TEST_F(Blocks, ATreasureBoxOpensOnceDropsItsTableAndStopsTheJump) {
    Build({0, 0});
    struct Case {
        BrokenTreasure::BlockTyle type;
        int boxesLeft;
    };
    for (Case c : {Case{BrokenTreasure::BlockTyle::ChangeSprite, 1}, Case{BrokenTreasure::BlockTyle::Destroyable, 0}}) {
        engine::Object* o = Solid("Box", {0, 2}, {1, 1}, kPlatform);
        o->AddComponent<engine::SpriteRenderer>();
        auto* table = o->AddComponent<EnemySpawnItem>();
        // The forced list drops its item even with useSpawn off, so the result does not depend on
        // chance.
        table->useSpawn = false;
        table->forceSpawnRandomItem = {world.CreateTemplate("Treasure")};
        auto* box = o->AddComponent<BrokenTreasure>();
        box->blockTyle = c.type;
        box->changeSprite = engine::Asset<engine::Sprite>("open");
        hero->velocity.y = 8;
        box->BoxHit();
        box->TakeDamage(10, {}, nullptr, {});
        box->DestroyAndGivePlayerProp();
        Frames(1);
        EXPECT_EQ(hero->velocity.y, 0);
        EXPECT_EQ(CountNamed("Treasure"), 1);
        EXPECT_EQ(CountNamed("Box"), c.boxesLeft);
        // The object may be used here only when the box stays. In the other case it has been
        // destroyed and the pointer is dead.
        if (c.boxesLeft) {
            EXPECT_FALSE(o->GetComponent<engine::BoxCollider2D>()->Enabled());
            EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite.path, "open");
            world.Destroy(o);
        }
        // Treasures left over from this case would be counted in the next one.
        for (engine::Object* t : world.AllObjects())
            if (t->Name() == "Treasure") world.Destroy(t);
        Frames(1);
    }
}

TEST_F(Blocks, DebrisFliesSpinningCollidesAfterItsDelayAndFadesOut) {
    Build({50, 0});
    engine::Object* piece = world.CreateObject("Piece");
    // Without gravity the launch speed stays as it was, so it can be compared exactly.
    piece->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    piece->AddComponent<engine::BoxCollider2D>()->size = {0.2f, 0.2f};
    auto* sprite = piece->AddComponent<engine::SpriteRenderer>();
    auto* debris = piece->AddComponent<BlockDestroyEffect>();
    // Equal limits leave the random choice a single result, the velocity (2, 3).
    debris->forceMin = {2, 3};
    debris->forceMax = {2, 3};
    debris->timeToLive = 0.5f;
    Frames(1);
    // The collider starts switched off, so the piece can leave the spot where it appeared, and it
    // is on again by the ninth frame checked below.
    EXPECT_FALSE(piece->GetComponent<engine::BoxCollider2D>()->Enabled());
    Frames(2);
    EXPECT_EQ(piece->GetComponent<engine::Rigidbody2D>()->Velocity(), (Vec2{2, 3}));
    EXPECT_NE(piece->GetComponent<engine::Rigidbody2D>()->AngularVelocity(), 0);
    Frames(5);
    EXPECT_TRUE(piece->GetComponent<engine::BoxCollider2D>()->Enabled());
    // The lifetime has run out by now, so the fade has begun, but the piece remains until its
    // alpha is low enough.
    Seconds(0.5f);
    EXPECT_LT(sprite->color.a, 1);
    EXPECT_EQ(CountNamed("Piece"), 1);
    Frames(60);  // 0.95^59 < 0.05
    EXPECT_EQ(CountNamed("Piece"), 0);
}

}  // namespace
}  // namespace pickup_test
