// Thrown pick-ups: launched within their range, not collectable while rising, landing on the
// ground, then gone after their time; and the scroll's record across runs.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/level/PickUpWorld.h"
#include "level/ItemType.h"
#include "level/ScrollItem.h"

namespace pickup_test {
namespace {

// A thrown coin as drop templates make it: a small solid body that lands, a trigger to touch.
ItemType& ThrownCoin(engine::World& world, Vec2 at, Vec2 push) {
    engine::Object* o = world.CreateObject("Coin");
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
    auto* touch = o->AddComponent<engine::CircleCollider2D>();
    touch->radius = 0.35f;
    touch->isTrigger = true;
    auto* item = o->AddComponent<ItemType>();
    item->Init(true, push);
    return *item;
}

TEST_F(PickUpWorld, ThrownItemsLeaveWithinTheirRangeAtTheirUpwardSpeed) {
    Build({50, 0});
    float lowest = 10, highest = -10;
    for (int i = 0; i < 40; ++i) {
        engine::Object* o = world.CreateObject("Coin");
        o->AddComponent<engine::CircleCollider2D>();
        o->AddComponent<ItemType>()->gravity = true;  // the default forceSpawn (-5, 5)
        Frames(1);
        const Vec2 v = o->GetComponent<engine::Rigidbody2D>()->Velocity();
        EXPECT_NEAR(v.y, 5, 0.3f);  // one step of gravity may have passed
        lowest = std::min(lowest, v.x);
        highest = std::max(highest, v.x);
        EXPECT_TRUE(o->GetComponent<engine::Rigidbody2D>()->fixedRotation);
        EXPECT_FALSE(o->GetComponent<engine::CircleCollider2D>()->isTrigger);
    }
    EXPECT_GE(lowest, -5);
    EXPECT_LE(highest, 5);
    EXPECT_LT(lowest, -2.5f) << "the spread uses the whole range";
    EXPECT_GT(highest, 2.5f);
}

TEST_F(PickUpWorld, AThrownCoinCountsOnlyOnceItStopsRising) {
    Build();
    Solid("Floor", {0, -1.2f}, {20, 1}, kGround);
    const int before = GlobalValue::SavedCoins();
    engine::Ref<ItemType> coin = &ThrownCoin(world, {0, 0}, {0.001f, 6});  // straight up through the hero
    bool rising_seen = false;
    for (int i = 0; i < 120 && coin; ++i) {
        Frames(1);
        auto* rig = coin ? coin->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (rig && rig->Velocity().y > 0) {
            rising_seen = true;
            EXPECT_FALSE(coin->allowCollect);
            EXPECT_EQ(GlobalValue::SavedCoins(), before) << "taken while rising, frame " << i;
        }
    }
    EXPECT_TRUE(rising_seen);
    EXPECT_EQ(GlobalValue::SavedCoins(), before + 1) << "taken once it falls back on the hero";
}

TEST_F(PickUpWorld, AThrownItemNobodyTakesLandsAndVanishesAfterItsTime) {
    Build({50, 0});
    Solid("Floor", {0, -1}, {20, 1}, kGround);
    ItemType& coin = ThrownCoin(world, {0, 0}, {0.001f, 4});
    coin.timeLiveAfterSpawned = 3;  // counted from the top of its flight, 0.4 s in
    Seconds(1.5f);
    ASSERT_TRUE(coin.allowCollect);
    EXPECT_NEAR(coin.GetTransform().Position().y, -0.3f, 0.1f) << "rests on the floor";
    Seconds(1.7f);
    EXPECT_EQ(CountNamed("Coin"), 1);
    Seconds(0.4f);
    EXPECT_EQ(CountNamed("Coin"), 0);
}

// One store, two runs of each of two levels: a scroll taken on level 1 is owned there (removed
// at play, shown without animation, gives nothing again), not on level 2.
TEST_F(PickUpWorld, ScrollsAreRememberedPerLevelAcrossRuns) {
    struct Run {
        int level;
        int touched;                      // the scroll the hero stands on, 0: none
        std::vector<std::string> hud;     // the HUD's calls
        int scrollsLeft;                  // of the three placed
        int coinsGained;
    };
    const Run runs[] = {
        {1, 2, {"2 collected"}, 2, 100},
        {1, 0, {"2 owned"}, 2, 0},
        {2, 0, {}, 3, 0},
        {1, 2, {"2 owned"}, 2, 0},
    };
    engine::Prefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    for (const Run& run : runs) {
        SCOPED_TRACE("level " + std::to_string(run.level));
        engine::World w;
        w.Layers().SetName(kPlayer, "Player");
        GlobalValue::levelPlaying = run.level;
        w.CreateObject("Defaults")->AddComponent<DefaultValue>();
        auto* icons = w.CreateObject("HUD")->AddComponent<ScrollHudRecorder>();
        engine::Object* h = w.CreateObject("Hero");
        h->AddComponent<engine::BoxCollider2D>()->size = {0.7f, 1.4f};
        h->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        h->AddComponent<engine::Animator>()->SetController(testing_support::HeroAnimatorController());
        auto* p = h->AddComponent<Player>();
        for (int id = 1; id <= 3; ++id) {
            engine::Object* s = w.CreateObject("Scroll");
            s->GetTransform().SetPosition({id == run.touched ? 0.0f : 10.0f * id, 0, 0});
            auto* c = s->AddComponent<engine::CircleCollider2D>();
            c->isTrigger = true;
            s->AddComponent<ScrollItem>()->ID = id;
        }
        auto* flow = w.CreateObject("GameManager")->AddComponent<GameManager>();
        testing_support::RunFrames(w, 1);
        const int coins = GlobalValue::SavedCoins();
        p->isPlaying = true;
        p->Frozen(true);
        flow->StartGame();
        testing_support::RunFrames(w, 4);
        EXPECT_EQ(icons->calls, run.hud);
        int left = 0;
        for (engine::Object* o : w.AllObjects())
            if (o->Name() == "Scroll" && !o->IsPendingDestroy()) ++left;
        EXPECT_EQ(left, run.scrollsLeft);
        EXPECT_EQ(GlobalValue::SavedCoins() - coins, run.coinsGained);
    }
    EXPECT_EQ(GlobalValue::Scroll(), 1);
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(1, 2));
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(2, 2));
}

}  // namespace
}  // namespace pickup_test
