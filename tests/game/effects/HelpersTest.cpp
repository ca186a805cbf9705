// The shared helpers: angles, weighted random choice and clip lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "effects/AnimationHelper.h"
#include "effects/UltiHelper.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "game/effects/EffectsTestWorld.h"
#include "support/LogCapture.h"

namespace {

// Checks the helpers with inputs whose results can be worked out by hand: angles to and from
// vectors, random picks by weight, and clip lengths read from an animator. Random picks are tested
// first with weights that leave one possible answer, then by their shares over many draws. The
// clip tests share one small controller built in code. The two constants are the odd weights used
// in the certain cases.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct AngleCase {
    engine::Vec2 v;
    float degrees;
};

class AngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, VectorsAndAnglesConvertBothWays) {
    EXPECT_NEAR(UltiHelper::Vector2ToAngle(GetParam().v), GetParam().degrees, 1e-3f);
    EXPECT_NEAR(UltiHelper::angleInput(GetParam().v), GetParam().degrees, 1e-3f);
    const engine::Vec2 back = UltiHelper::AngleToVector2(GetParam().degrees);
    // The way back yields a unit vector, so the input's length is lost: (0, 2) becomes 90 degrees
    // and returns as (0, 1).
    const engine::Vec2 unit = GetParam().v.Normalized();
    EXPECT_NEAR(back.x, unit.x, 1e-4f);
    EXPECT_NEAR(back.y, unit.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Effects, AngleTest, testing::Values(
    AngleCase{{1, 0}, 0}, AngleCase{{0, 2}, 90}, AngleCase{{-1, 0}, 180}, AngleCase{{0, -3}, -90},
    AngleCase{{1, 1}, 45}, AngleCase{{-1, -1}, -135}));

struct WeightCase {
    std::vector<float> weights;
    int expected;
};

class WeightedIndexTest : public testing::TestWithParam<WeightCase> {};

TEST_P(WeightedIndexTest, CertainChoices) {
    // Repeated because the pick is random; a single correct draw would prove little.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(UltiHelper::GetRandomWeightedIndex(GetParam().weights), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Effects, WeightedIndexTest, testing::Values(
    WeightCase{{0, 0, 1}, 2}, WeightCase{{1, kInf, 1}, 1}, WeightCase{{kInf, kInf}, 0},
    WeightCase{{}, -1}, WeightCase{{0, 0}, -1}, WeightCase{{-1, -5}, -1},
    WeightCase{{kNaN, 3, -2}, 1}, WeightCase{{0, 0, 0, 7}, 3}));

TEST(WeightedIndex, AMissingListIsMinusOne) { EXPECT_EQ(UltiHelper::GetRandomWeightedIndex(nullptr), -1); }

TEST(WeightedIndex, ChoicesFollowTheirShares) {
    // A fixed seed gives the same draws on each run, so the tolerances below cannot fail by
    // chance.
    engine::Random::Seed(3);
    // The weights add up to 10, so 10000 draws should split into about 1000, 3000, 0 and 6000.
    const std::vector<float> weights{1, 3, 0, 6};
    int counts[4] = {};
    for (int i = 0; i < 10000; ++i) ++counts[UltiHelper::GetRandomWeightedIndex(weights)];
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_NEAR(counts[1], 3000, 250);
    EXPECT_EQ(counts[2], 0);
    EXPECT_NEAR(counts[3], 6000, 300);
}

TEST(LookAtTarget, TurnsAboutZTowardsTheTargetPlusTheOffset) {
    engine::World world;
    engine::Object* gun = world.CreateObject("Gun");
    engine::Object* hero = world.CreateObject("Hero");
    gun->GetTransform().SetPosition({1, 1, 0});
    hero->GetTransform().SetPosition({1, 4, 0});
    // The target is straight above, which is 90 degrees, and the offset of 10 makes it 100.
    UltiHelper::LookAtTarget(gun->GetTransform(), hero->GetTransform(), 10);
    EXPECT_NEAR(gun->GetTransform().EulerAngles().z, 100, 1e-3f);
}

std::shared_ptr<engine::AnimatorController> TwoClips() {
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->file = "test clips";
    // The second "open", with length 9, is there to show that a later clip of the same name is
    // ignored.
    for (auto [name, length] : {std::pair{"open", 0.75f}, std::pair{"close", 0.5f}, std::pair{"open", 9.f}}) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = length;
        machine->states.push_back({});
        // States and clips get different names on purpose: lengths are looked up by clip name,
        // while Play takes the state name.
        machine->states.back().name = std::string("State ") + name;
        machine->states.back().clip = clip;
    }
    return machine;
}

TEST(ClipLengths, ByNameTheFirstClipOfThatName) {
    engine::World world;
    auto* animator = world.CreateObject("Door")->AddComponent<engine::Animator>();
    EXPECT_EQ(AnimationHelper::getAnimationLength(animator, "open"), 0) << "no controller yet";
    EXPECT_EQ(AnimationHelper::getAnimationLength(nullptr, "open"), 0);
    animator->SetController(TwoClips());
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(animator, "open"), 0.75f);
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(animator, "close"), 0.5f);
    EXPECT_EQ(AnimationHelper::getAnimationLength(animator, "shut"), 0);
}

TEST(ClipLengths, DurationIsTheLengthOverTheSpeedAndAMissingClipIsLogged) {
    engine::World world;
    auto* animator = world.CreateObject("Door")->AddComponent<engine::Animator>();
    animator->SetController(TwoClips());
    animator->speed = 2;
    // 0.75 s at double speed takes 0.75 / 2 = 0.375 s.
    EXPECT_FLOAT_EQ(UltiHelper::GetAnimDuration("open", *animator), 0.375f);
    testing_support::LogCapture log;
    EXPECT_EQ(UltiHelper::GetAnimDuration("shut", *animator), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no animation found with name: shut"));
}

TEST(ClipLengths, CurrentStateTimeIsTheClipLengthTimesTheNormalisedTime) {
    engine::World world;
    auto* animator = world.CreateObject("Door")->AddComponent<engine::Animator>();
    animator->SetController(TwoClips());
    // Starts halfway through a clip of 0.5 s, so the time read back is 0.5 * 0.5 = 0.25 s without
    // stepping the world.
    animator->Play("State close", 0.5f);
    EXPECT_FLOAT_EQ(AnimationHelper::getCurrentStateTime(animator, 0), 0.25f);
    EXPECT_EQ(AnimationHelper::getCurrentStateTime(animator, 1), 0) << "there is one layer";
}

}  // namespace
