// Effects that remove themselves: pooled ones switch off after their time, others are destroyed.
#include <gtest/gtest.h>

#include "effects/AutoDestroy.h"
#include "engine/World.h"

namespace {

// Runs a world in fixed steps to just before and just after a timer's end, and checks that the
// effect is still there and then gone. Gone means inactive for pooled effects and destroyed for
// the others. The pooled tests then switch an object off and on to show that each activation
// starts a full countdown.
constexpr float kFrame = 1 / 60.0f;

void StepFor(engine::World& world, float seconds) {
    // Adding 0.5 rounds to the nearest frame: 2.9 s gives 174 steps even if the product lands just
    // under 174.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(kFrame);
}

struct Case {
    bool onlyDisactive;
    float after;
};

class AutoDestroyTest : public testing::TestWithParam<Case> {};

TEST_P(AutoDestroyTest, RemovesItsObjectOnceItsTimeIsUp) {
    engine::World world;
    // Set up before it wakes, as a template instance is.
    engine::Object* fx = world.CreateObject("Effect");
    fx->SetActive(false);
    auto* timer = fx->AddComponent<AutoDestroy>();
    timer->onlyDisactive = GetParam().onlyDisactive;
    timer->destroyAfterTime = GetParam().after;
    fx->SetActive(true);
    // The handle turns false once the object is destroyed, whereas fx would dangle, so the
    // destroyed case reads only the handle.
    engine::Ref<engine::Object> handle = fx;
    StepFor(world, GetParam().after - 0.1f);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(fx->ActiveSelf());
    StepFor(world, 0.15f);
    if (GetParam().onlyDisactive) {
        ASSERT_TRUE(handle);
        EXPECT_FALSE(fx->ActiveSelf());
    } else {
        EXPECT_FALSE(handle);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, AutoDestroyTest, testing::Values(Case{true, 3}, Case{false, 3}, Case{true, 0.5f}, Case{false, 2}));

TEST(AutoDestroyPooled, CountsAgainFromEachActivation) {
    engine::World world;
    engine::Object* fx = world.CreateObject("Dust");
    auto* timer = fx->AddComponent<AutoDestroy>();
    // The time is left at its default, which the checks at 2.9 and 3.1 s place around three
    // seconds.
    timer->onlyDisactive = true;
    StepFor(world, 3.1f);
    ASSERT_FALSE(fx->ActiveSelf());
    StepFor(world, 5);  // waits inactive in the pool
    fx->SetActive(true);
    StepFor(world, 2.9f);
    EXPECT_TRUE(fx->ActiveSelf()) << "the first countdown must not carry over";
    StepFor(world, 0.2f);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST(AutoDestroyPooled, AnEarlyDeactivationCancelsTheCountdown) {
    engine::World world;
    engine::Object* fx = world.CreateObject("Dust");
    fx->AddComponent<AutoDestroy>()->onlyDisactive = true;
    StepFor(world, 2);
    fx->SetActive(false);
    fx->SetActive(true);
    // Two seconds before and two after make four, so a countdown that had survived the switch
    // would already have ended.
    StepFor(world, 2);
    EXPECT_TRUE(fx->ActiveSelf());
    StepFor(world, 1.1f);
    EXPECT_FALSE(fx->ActiveSelf());
}

}  // namespace
