// Spins, steps and pulses: where the object is after a given number of frames.
#include <gtest/gtest.h>

#include "effects/AutoRotate.h"
#include "effects/AutoRotateStep.h"
#include "effects/AutoScale.h"
#include "engine/Time.h"
#include "game/effects/EffectsTestWorld.h"
#include "engine/Transform.h"

namespace {

using effects_test::Frames;

float AngleZ(const engine::Transform& t) { return t.EulerAngles().z; }

TEST(AutoRotate, TurnsBySpeedTimesFrameTimeAboutItsOwnZ) {
    engine::World world;
    engine::Object* sail = world.CreateObject("Sail");
    sail->GetTransform().SetPosition({3, 2, 0});
    sail->AddComponent<AutoRotate>()->speed = 90;
    Frames(world, 30);  // half a second
    EXPECT_NEAR(AngleZ(sail->GetTransform()), 45, 0.01f);
    EXPECT_FLOAT_EQ(sail->GetTransform().Position().x, 3) << "turns through its own position";
}

TEST(AutoRotate, StandsStillInAPause) {
    engine::World world;
    engine::Object* sail = world.CreateObject("Sail");
    sail->AddComponent<AutoRotate>();
    engine::Time::SetTimeScale(0);
    Frames(world, 20);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(AngleZ(sail->GetTransform()), 0, 1e-4f);
}

struct StepCase {
    float delayOnStart, rate, angleStep, speedRotate;
    int frames;
    float expectedAngle;
};

class AutoRotateStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(AutoRotateStepTest, EasesOneStepThenWaits) {
    const StepCase& c = GetParam();
    engine::World world;
    engine::Object* clock = world.CreateObject("Clock");
    engine::Object* hand = world.CreateObject("Hand", &clock->GetTransform());
    auto* step = clock->AddComponent<AutoRotateStep>();
    step->delayOnStart = c.delayOnStart;
    step->rate = c.rate;
    step->angleStep = c.angleStep;
    step->speedRotate = c.speedRotate;
    step->target = &hand->GetTransform();
    Frames(world, c.frames);
    EXPECT_NEAR(AngleZ(hand->GetTransform()), c.expectedAngle, 0.05f);
    EXPECT_NEAR(AngleZ(clock->GetTransform()), 0, 1e-4f) << "only the target turns";
}

// speedRotate 10: a step takes 6 frames (0.1 s), after a first wait that ends on the next frame
// even when it is 0; a step and a pause of 1 s take 66 frames.
INSTANTIATE_TEST_SUITE_P(Effects, AutoRotateStepTest, testing::Values(
    StepCase{0, 1, 45, 10, 4, 22.5f},      // halfway through the first step
    StepCase{0, 1, 45, 10, 7, 45},         // the step is done
    StepCase{0, 1, 45, 10, 60, 45},        // waiting
    StepCase{0, 1, 45, 10, 66 + 8, 90},    // the second step
    StepCase{0.5f, 1, 45, 10, 30, 0},      // still in the start delay
    StepCase{0.5f, 1, 45, 10, 30 + 6, 45},
    StepCase{0, 0.5f, 30, 5, 1 + 12 + 30 + 14, 60},  // 12-frame steps, half-second pauses
    StepCase{0, 1, 90, 10, 66 * 4 + 6, 90}));    // wraps past 360: 450 reads as 90

struct ScaleCase {
    int frames;
    float expected;
    bool isAB;
};

class AutoScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(AutoScaleTest, PulsesBetweenTheTwoScales) {
    engine::World world;
    engine::Object* arrow = world.CreateObject("Arrow");
    auto* pulse = arrow->AddComponent<AutoScale>();
    pulse->scaleA = {1, 1, 1};
    pulse->scaleB = {2, 2, 2};
    pulse->speedAB = 1;  // 60 frames out
    pulse->speedBA = 2;  // 30 frames back
    Frames(world, GetParam().frames);
    EXPECT_NEAR(arrow->GetTransform().LocalScale().x, GetParam().expected, 0.04f);
    EXPECT_EQ(pulse->isAB, GetParam().isAB);
}

// Out in 60 frames, back in 30; each end holds for the one frame that flips the way.
INSTANTIATE_TEST_SUITE_P(Effects, AutoScaleTest, testing::Values(
    ScaleCase{30, 1.5f, true}, ScaleCase{45, 1.75f, true}, ScaleCase{70, 1.72f, false},
    ScaleCase{85, 1.22f, false}, ScaleCase{100, 1.12f, true}));

TEST(AutoScale, ScalesAnotherTargetWhenSet) {
    engine::World world;
    engine::Object* holder = world.CreateObject("Holder");
    engine::Object* glow = world.CreateObject("Glow");
    auto* pulse = holder->AddComponent<AutoScale>();
    pulse->target = &glow->GetTransform();
    Frames(world, 30);
    EXPECT_NEAR(glow->GetTransform().LocalScale().x, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(holder->GetTransform().LocalScale().x, 1);
}

}  // namespace
