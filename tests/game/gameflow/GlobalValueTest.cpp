// Saved progress: keys, defaults, clamps and the first-run stock.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"

namespace {

// Exercises GlobalValue, whose getters and setters share one name and keep their values in Prefs.
// Tests often write through one side and read through the other, so that clamping on write can be
// told from clamping on read. The fixture starts each test with an empty store. It also sets the
// static fields again, since those would carry over from one test to the next. Some defaults
// depend on a DefaultValue object in the world, so tests add one or leave it out on purpose.
struct ProgressFixture : testing::Test {
    ProgressFixture() {
        engine::Prefs::SetStore(nullptr);  // a fresh memory store
        GlobalValue::levelPlaying = -1;
        GlobalValue::normalBulletLimited = 6;
    }
    ~ProgressFixture() override { engine::Prefs::SetStore(nullptr); }
    engine::World world;
};

using Progress = ProgressFixture;

// With nothing saved, lives read as 6. ApplyFirstRunDefaults then stores the starting stock, and
// the same getter returns 3.
TEST_F(Progress, FreshInstallWithDefaultsObject) {
    world.CreateObject("defaults")->AddComponent<DefaultValue>();
    world.Step(1 / 60.0f);  // Start copies the dart capacity
    EXPECT_EQ(GlobalValue::SaveLives(), 6);  // before the first main-menu opening
    GlobalValue::ApplyFirstRunDefaults();
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
    EXPECT_EQ(GlobalValue::SaveLives(), 3);
    EXPECT_EQ(GlobalValue::Bullets(), 0);
    EXPECT_EQ(GlobalValue::powerBullet(), 0);
    EXPECT_EQ(GlobalValue::storeGod(), 0);
    EXPECT_EQ(GlobalValue::LevelHighest(), 1);
    EXPECT_EQ(GlobalValue::getDartLimited(), 6);
    EXPECT_TRUE(GlobalValue::isSetDefaultValue());
}

// The first call marks the defaults as set, so the second leaves the single life alone. The darts
// are read from Prefs because Bullets() would cut INT_MAX down to the capacity.
TEST_F(Progress, FirstRunDefaultsApplyOnce) {
    auto* defaults = world.CreateObject("defaults")->AddComponent<DefaultValue>();
    defaults->defaultBulletMax = true;
    GlobalValue::ApplyFirstRunDefaults();
    EXPECT_EQ(engine::Prefs::GetInt("Bullets"), INT_MAX);
    GlobalValue::SaveLives(1);
    GlobalValue::ApplyFirstRunDefaults();
    EXPECT_EQ(GlobalValue::SaveLives(), 1);
}

TEST_F(Progress, CoinsWithoutDefaultsObjectReadAsTheLargeStock) {
    EXPECT_EQ(GlobalValue::SavedCoins(), 99999);
    GlobalValue::SavedCoins(12);
    EXPECT_EQ(GlobalValue::SavedCoins(), 12);
}

TEST_F(Progress, LivesNeverGoNegative) {
    GlobalValue::SaveLives(-4);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("SaveLives", -1), 0);
}

// The capacity is the base of 6 plus the whole part of the holder power. With power 2.9 it is 6 +
// 2 = 8, so 10 stored darts read as 8. A negative count reads as 0, and 4 passes unchanged.
TEST_F(Progress, DartsReadClampedToTheCapacity) {
    struct Case {
        int stored;
        float holderPower;
        int expected;
    };
    for (Case c : {Case{10, 0, 6}, Case{10, 2.9f, 8}, Case{-3, 0, 0}, Case{4, 0, 4}}) {
        engine::Prefs::SetInt("Bullets", c.stored);
        GlobalValue::UpgradeItemPower("dartHoler", c.holderPower);
        EXPECT_EQ(GlobalValue::Bullets(), c.expected) << c.stored << " darts, holder power " << c.holderPower;
    }
}

// The scroll key is "AteScroll", the level and the scroll number joined, so level 3 with scroll 2
// gives "AteScroll32". An item's upgrade level is stored under its bare name and its power under
// the name plus "UpgradeItemPower". An item without a saved power reads as 0.
TEST_F(Progress, ComposedKeys) {
    GlobalValue::levelPlaying = 3;
    GlobalValue::SetScrollLevelAte(2);
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(3, 2));
    EXPECT_EQ(engine::Prefs::GetInt("AteScroll32"), 1);
    // The keys have no separator: level 1 scroll 12 and level 11 scroll 2 share one.
    GlobalValue::levelPlaying = 1;
    GlobalValue::SetScrollLevelAte(12);
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(11, 2));
    GlobalValue::UpgradedItem("dart", 2);
    GlobalValue::UpgradeItemPower("dart", 1.5f);
    EXPECT_EQ(engine::Prefs::GetInt("dart"), 2);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("dartUpgradeItemPower"), 1.5f);
    EXPECT_EQ(GlobalValue::UpgradeItemPower("sword"), 0.0f);
}

// Flags are stored as integers and compared with 1, so a stored 2 reads as false. The setter
// writes 1 for true.
TEST_F(Progress, FlagsCountOnlyWhenExactlyOne) {
    engine::Prefs::SetInt("isSetDefaultValue", 2);
    EXPECT_FALSE(GlobalValue::isSetDefaultValue());
    GlobalValue::isOpenRateButton(true);
    EXPECT_EQ(engine::Prefs::GetInt("isOpenRateButton"), 1);
}

TEST_F(Progress, KeyboardDefaultsStandDownWhenTheMenuDefaultsExist) {
    world.CreateObject("defaults")->AddComponent<DefaultValue>();
    // A Ref turns empty once its object is destroyed, so the test can check it after the step
    // without touching a dead pointer.
    engine::Ref<engine::Object> keyboard = world.CreateObject("keyboard");
    keyboard->AddComponent<DefaultValueKeyboard>();
    world.Step(1 / 60.0f);
    EXPECT_FALSE(keyboard);
}

}  // namespace
