// The magnet: coins in range home in while it works, the pull grows with every step in range,
// a second pick-up restarts the time, and the homing never overshoots the hero.
#include <gtest/gtest.h>

#include "game/level/PickUpWorld.h"
#include "level/ItemType.h"
#include "level/MagnetItem.h"
#include "level/Star.h"

namespace pickup_test {
namespace {

// Places coins at set distances from a hero with a magnet and watches for Star components, which
// do the homing. The range cases ask only whether a coin received one; the pull test counts them
// frame by frame and follows the coin's x towards the hero at 0. The remaining tests cover the
// magnet's clock and its icon.
struct RangeCase {
    const char* name;
    // Circles touch while the distance is below the sum of their radii, 4 + 0.4 = 4.4. So 4.35 is
    // just in reach and 4.45 just out.
    float distance;  // from the hero's centre, along x
    const char* tag;
    bool working;
    bool pulled;
};

class MagnetRange : public PickUpWorld, public testing::WithParamInterface<RangeCase> {};

// The magnet's circle is 4 units; a coin's trigger circle is 0.4.
TEST_P(MagnetRange, PullsCoinsInsideItsArea) {
    const RangeCase& c = GetParam();
    Build();
    engine::Object* coin = Placed("Coin", {c.distance, 0});
    coin->SetTag(c.tag);
    if (c.working) magnet->ActiveMagnet(10);
    Frames(3);
    EXPECT_EQ(!coin->GetComponents<Star>().empty(), c.pulled);
}

INSTANTIATE_TEST_SUITE_P(Edges, MagnetRange,
                         testing::Values(RangeCase{"Inside", 2, "Coin", true, true},
                                         RangeCase{"JustTouching", 4.35f, "Coin", true, true},
                                         RangeCase{"JustOutside", 4.45f, "Coin", true, false},
                                         RangeCase{"NotACoin", 2, "Untagged", true, false},
                                         RangeCase{"MagnetOff", 2, "Coin", false, false}),
                         [](const testing::TestParamInfo<RangeCase>& i) { return std::string(i.param.name); });

TEST_F(PickUpWorld, ACoinGetsOneMoreHomingEveryStepAndComesFasterButNeverPastTheHero) {
    Build();
    engine::Object* coin = Placed("Coin", {3.5f, 0});
    coin->SetTag("Coin");
    magnet->ActiveMagnet(10);
    Frames(1);
    std::size_t homings = 0;
    float last = 3.5f, lastStep = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const std::size_t now = coin->GetComponents<Star>().size();
        EXPECT_GE(now, homings);
        homings = now;
        const float x = coin->GetTransform().Position().x;
        const float step = last - x;
        // The step that arrives at the hero may be cut short, so it is left out of the comparison.
        // The small margins on the others absorb float rounding.
        if (x > 0) {
            EXPECT_GE(step + 1e-4f, lastStep * 0.999f) << "the pull does not weaken, frame " << i;
        }
        EXPECT_GE(x, 0) << "no overshoot";
        last = x;
        lastStep = step;
        if (x <= 0.0f) break;
    }
    EXPECT_GT(homings, 3u);
}

TEST_F(PickUpWorld, ASecondMagnetRestartsTheTimeAndAddsNothing) {
    Build();
    auto pickUp = [&](float timeUse) {
        engine::Object* item = Placed("MagnetItem", {0, 0});
        item->AddComponent<MagnetItem>()->timeUse = timeUse;
        // One frame lets the item start, and the next lets the hero standing on it take it.
        Frames(2);
    };
    pickUp(10);
    Seconds(6);
    pickUp(3);  // 4 s of the first were left
    // The wait ends just under 3 s after the second pick-up, and the next 0.3 s passes that limit.
    // Added times would have kept the magnet working for about 7 s.
    Seconds(2.8f);
    EXPECT_TRUE(magnet->isWorking);
    Seconds(0.3f);
    EXPECT_FALSE(magnet->isWorking) << "3 s from the second pick-up, not 3 + 4";
}

TEST_F(PickUpWorld, TheMagnetIconShowsOnlyWhileItWorks) {
    engine::Object* icon = world.CreateObject("Icon");
    Build();
    magnet->icon = icon;
    magnet->ActiveMagnet(1);
    // No frame has run since ActiveMagnet, so the call itself must show the icon.
    EXPECT_TRUE(icon->ActiveSelf());
    Seconds(1.05f);
    EXPECT_FALSE(icon->ActiveSelf());
}

}  // namespace
}  // namespace pickup_test
