// Drop tables rolled with a fixed seed: how many items come out of each configuration, thrown.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/level/PickUpWorld.h"
#include "level/EnemySpawnItem.h"
#include "level/ItemType.h"
#include "level/SpawnItem.h"

namespace pickup_test {
namespace {

// Rolls enemy drop tables in a small PickUpWorld level and counts what appears by object name. For
// each DropCase the test fills an EnemySpawnItem, seeds the shared random generator, calls
// SpawnItem fifty times and compares the counts of "Drop" and "Extra" with the case's limits.
// Seeding has to come directly before rolling, as all draws share one generator. Two further tests
// compare repeated rolls from one seed and follow a single SpawnItem object through launch and
// expiry.
struct DropCase {
    const char* name;
    bool useSpawn;
    int spawnNumber;
    float chance;
    int chanceItems;  // templates in randomChanceItem (one more unset entry when negative)
    bool useForce;
    int forceItems;
    bool forceObj;
    int minDrops, maxDrops;  // items over 50 rolls of the table
    int extras;              // forceSpawnObj copies over 50 rolls
};

class DropTables : public PickUpWorld, public testing::WithParamInterface<DropCase> {};

TEST_P(DropTables, DropWhatTheirSettingsAllow) {
    const DropCase& c = GetParam();
    // The hero stands 50 units away from the enemy, so it cannot pick up drops before they are
    // counted.
    Build({50, 0});
    engine::Object* enemy = world.CreateObject("Enemy");
    auto* table = enemy->AddComponent<EnemySpawnItem>();
    table->useSpawn = c.useSpawn;
    table->spawnNumber = c.spawnNumber;
    table->chanceSpawn = c.chance;
    table->useForceSpawnItem = c.useForce;
    auto item = [&] {
        engine::Object* t = world.CreateTemplate("Drop");
        t->AddComponent<engine::CircleCollider2D>();
        t->AddComponent<ItemType>();
        return engine::Ref<engine::Object>(t);
    };
    // A negative count still adds its absolute number of real templates, then one unset entry. For
    // -1 that is one of each, so about half of the 50 certain rolls pick nothing.
    for (int i = 0; i < std::abs(c.chanceItems); ++i) table->randomChanceItem.push_back(item());
    if (c.chanceItems < 0) table->randomChanceItem.push_back({});
    for (int i = 0; i < c.forceItems; ++i) table->forceSpawnRandomItem.push_back(item());
    if (c.forceObj) table->forceSpawnObj = world.CreateTemplate("Extra");
    // The fixture has already seeded the generator with another value; seeding again here keeps
    // the counts independent of draws made during setup.
    engine::Random::Seed(1234);
    for (int i = 0; i < 50; ++i) table->SpawnItem();
    Frames(1);
    // NeverOnZeroChance expects 0 although two templates named "Drop" exist, so this count relies
    // on AllObjects leaving templates out.
    const int drops = CountNamed("Drop");
    EXPECT_GE(drops, c.minDrops);
    EXPECT_LE(drops, c.maxDrops);
    EXPECT_EQ(CountNamed("Extra"), c.extras);
    for (engine::Object* o : world.AllObjects()) {
        auto* dropped = o->GetComponent<ItemType>();
        if (!dropped || o->Name() != "Drop") continue;
        EXPECT_TRUE(dropped->gravity) << "drops are thrown";
        EXPECT_EQ(dropped->forceSpawn, (Vec2{0, 3}));
        EXPECT_EQ(o->GetTransform().Position(), (Vec3{0, 1, 0}));
    }
}

// Equal limits mark cases with no chance in the count: 3 rolls at chance 1 over 50 calls give 150.
// HalfChance expects about 25 and accepts 10 either way. GuaranteedOnly has two forced templates
// yet 50 drops, so each call picks one of them.
INSTANTIATE_TEST_SUITE_P(
    Settings, DropTables,
    testing::Values(DropCase{"HalfChance", true, 1, 0.5f, 2, false, 0, false, 15, 35, 0},
                    DropCase{"ThreeRollsAlways", true, 3, 1.0f, 1, false, 0, false, 150, 150, 0},
                    DropCase{"NeverOnZeroChance", true, 3, 0.0f, 2, false, 0, false, 0, 0, 0},
                    DropCase{"UnsetEntriesDropNothing", true, 1, 1.0f, -1, false, 0, false, 15, 35, 0},
                    DropCase{"EmptyTable", true, 2, 1.0f, 0, true, 0, false, 0, 0, 0},
                    DropCase{"GuaranteedOnly", false, 1, 1.0f, 2, true, 2, true, 50, 50, 50},
                    DropCase{"Both", true, 1, 1.0f, 1, true, 1, false, 100, 100, 0},
                    DropCase{"NeitherDropsNothing", false, 1, 1.0f, 2, false, 2, true, 0, 0, 0}),
    [](const testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

TEST_F(PickUpWorld, TheSameSeedDropsTheSameItems) {
    Build({50, 0});
    auto roll = [&] {
        engine::Object* enemy = world.CreateObject("Enemy");
        auto* table = enemy->AddComponent<EnemySpawnItem>();
        table->spawnNumber = 10;
        for (const char* name : {"A", "B", "C"}) table->randomChanceItem.push_back(world.CreateTemplate(name));
        engine::Random::Seed(99);
        table->SpawnItem();
        std::string names;
        for (engine::Object* o : world.AllObjects())
            if (o->Name().size() == 1 && !o->IsPendingDestroy()) names += o->Name();
        // The first roll's items must be gone before the second, or their names would be joined to
        // its result.
        for (engine::Object* o : world.AllObjects())
            if (o->Name().size() == 1) world.Destroy(o);
        Frames(1);
        return names;
    };
    const std::string first = roll();
    // Without this check, two rolls that both dropped nothing would count as equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(roll(), first);
}

TEST_F(PickUpWorld, ASimpleDropFliesWithinItsRangeAndGoesAfterItsTime) {
    Build({50, 0});
    engine::Object* bit = world.CreateObject("Bit");
    // With no gravity, the velocity read after the first frame is still the launch velocity.
    bit->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    auto* drop = bit->AddComponent<SpawnItem>();
    drop->minForce = {-1, 2};
    drop->maxForce = {1, 4};
    drop->timeToLive = 1;
    Frames(1);
    const Vec2 v = bit->GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_GE(v.x, -1);
    EXPECT_LE(v.x, 1);
    EXPECT_GE(v.y, 2);
    EXPECT_LE(v.y, 4);
    // About 0.9 s have passed here, under the 1 s lifetime; the next wait brings it to about 1.1
    // s.
    Seconds(0.9f);
    EXPECT_EQ(CountNamed("Bit"), 1);
    Seconds(0.2f);
    EXPECT_EQ(CountNamed("Bit"), 0);
}

}  // namespace
}  // namespace pickup_test
