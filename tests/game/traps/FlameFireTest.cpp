// Flame jets: a burst every fireRate seconds, one burn per burst, the burst's end.
#include <gtest/gtest.h>

#include "game/traps/TrapWorld.h"
#include "traps/FlameFire.h"

namespace {

using namespace trap_world;

class FlameWorld : public TrapWorld {
public:
    // The object is a trigger box 1 wide and 2 high, asleep until its fields are set; the 3 s to
    // the first burst run from its waking here.
    FlameFire& Flame(Vec2 at) {
        engine::Object* o = Block("Flame", at, {1, 2}, 0, true);
        o->SetActive(false);
        auto* f = o->AddComponent<FlameFire>();
        f->fireRate = 3;
        f->damageToPlayer = 30;
        o->SetActive(true);
        return *f;
    }
};

TEST_F(FlameWorld, BurstsEveryFireRateSeconds) {
    FlameFire& flame = Flame({0, 0});
    Seconds(2.9f);
    EXPECT_FALSE(flame.isFiring);
    Seconds(0.2f);
    EXPECT_TRUE(flame.isFiring);
    flame.Stopped();
    // 5.8 s in all, and 0.3 s later 6.1 s: the interval runs from burst to burst, 3 s to 6 s.
    Seconds(2.7f);
    EXPECT_FALSE(flame.isFiring);
    Seconds(0.3f);
    EXPECT_TRUE(flame.isFiring) << "the second burst comes 3 s after the first";
}

TEST_F(FlameWorld, BurnsTheHeroOncePerBurstWhileItStaysInside) {
    StandInHero& h = Hero({0, 0});
    FlameFire& flame = Flame({0, 0});
    Seconds(2.9f);
    EXPECT_TRUE(h.hits.empty()) << "no burst yet";
    Seconds(1);
    // The hero has been inside the burst for about 0.9 s, over 50 frames, and still has a single
    // hit.
    ASSERT_EQ(h.hits.size(), 1u);
    EXPECT_EQ(h.hits[0].damage, 30);
    EXPECT_EQ(h.hits[0].force, Vec2(5, 5));
    EXPECT_EQ(h.hits[0].by, "Flame");
    EXPECT_NEAR(h.hits[0].time, 3, 0.05f);
    flame.Stopped();
    // At 5.4 s no burst is on; the 0.7 s that follow pass the one due at 6 s.
    Seconds(1.5f);
    EXPECT_EQ(h.hits.size(), 1u);
    Seconds(0.7f);
    EXPECT_EQ(h.hits.size(), 2u) << "the next burst burns again";
}

TEST_F(FlameWorld, HeroWalkingInDuringABurstIsBurned) {
    StandInHero& h = Hero({5, 0});
    FlameFire& flame = Flame({0, 0});
    Seconds(3.1f);
    ASSERT_TRUE(flame.isFiring);
    h.GetTransform().SetPosition({0, 0, 0});
    // The move puts the hero inside at once, but the contact is only found when the world steps.
    Frames(2);
    EXPECT_EQ(h.hits.size(), 1u);
}

TEST_F(FlameWorld, JetSwitchedOffAndOnKeepsItsRhythm) {
    FlameFire& flame = Flame({0, 0});
    Seconds(1);
    flame.GetObject().SetActive(false);
    Seconds(5);
    flame.GetObject().SetActive(true);
    // The count starts afresh on waking: if the 1 s before the switch-off were kept, the jet would
    // fire after 2 s and the next check would fail.
    Seconds(2.9f);
    EXPECT_FALSE(flame.isFiring);
    Seconds(0.2f);
    EXPECT_TRUE(flame.isFiring) << "a jet woken again bursts again";
}

}  // namespace
