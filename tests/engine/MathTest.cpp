// Math helpers, smoothing, seeded random numbers, number formats and the vector types.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Vector.h"

namespace {

using engine::Color;
using engine::Mat34;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
namespace Mathf = engine::Mathf;
namespace Random = engine::Random;
namespace Format = engine::Format;

// The float literal makes this a float division; 1 / 60 in integers would give a frame time of 0.
constexpr float kFrame = 1 / 60.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Vec2 values reach this through their conversion to Vec3, so a failed planar check prints with z
// = 0.
std::string Text(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Compares by straight-line distance, so small errors on several axes add up: 8e-5 on each of x
// and y is 1.13e-4 and fails the default tolerance. A NaN component fails too, because the
// comparison with the tolerance is then false.
testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if ((actual - expected).Magnitude() <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Text(actual) << " is not within " << tolerance << " of "
                                       << Text(expected);
}

// One evaluated expression and the value it must give.
struct FloatCase {
    const char* what;
    // Evaluated while the case list is being built, so the calls in a list have all run before the
    // first result is checked.
    float actual;
    float expected;
};

void ExpectAll(const std::vector<FloatCase>& cases, float tolerance = 1e-5f) {
    // A failed EXPECT_NEAR doesn't return, so one run reports each wrong row. The label is needed
    // because the macro itself would print only c.actual and c.expected.
    for (const FloatCase& c : cases) EXPECT_NEAR(c.actual, c.expected, tolerance) << c.what;
}

// ---- Scalar helpers ------------------------------------------------------------------------

TEST(Mathf, SignTreatsBothZerosAsPositive) {
    // The -0 row rules out reading the sign bit: -0.0f has it set, yet compares equal to 0. The
    // 1e-30 rows show that there is no dead zone around zero.
    ExpectAll({
        {"Sign(0)", Mathf::Sign(0.0f), 1},
        {"Sign(-0)", Mathf::Sign(-0.0f), 1},
        {"Sign(1e-30)", Mathf::Sign(1e-30f), 1},
        {"Sign(-1e-30)", Mathf::Sign(-1e-30f), -1},
        {"Sign(-5)", Mathf::Sign(-5.0f), -1},
    });
}

TEST(Mathf, ClampAndInterpolation) {
    // With crossed bounds the maximum wins for a value above both: Clamp(5, 3, 1) is 1, where
    // applying the maximum first and the minimum last would give 3. InverseLerp divides by the
    // signed range, so the reversed row is (12.5 - 20) / -10 = 0.75, and a range of zero width
    // gives 0 instead of a division by zero.
    ExpectAll({
        {"Clamp below", Mathf::Clamp(-3.0f, -1.0f, 2.0f), -1},
        {"Clamp above", Mathf::Clamp(9.0f, -1.0f, 2.0f), 2},
        {"Clamp crossed bounds", Mathf::Clamp(5.0f, 3.0f, 1.0f), 1},
        {"Clamp int", static_cast<float>(Mathf::Clamp(12, 0, 10)), 10},
        {"Clamp01", Mathf::Clamp01(1.5f), 1},
        {"Lerp inside", Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f},
        {"Lerp clamps t above", Mathf::Lerp(2.0f, 4.0f, 3.0f), 4},
        {"Lerp clamps t below", Mathf::Lerp(2.0f, 4.0f, -1.0f), 2},
        {"Lerp downward", Mathf::Lerp(4.0f, 2.0f, 0.5f), 3},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5},
        {"LerpUnclamped before a", Mathf::LerpUnclamped(2.0f, 4.0f, -0.5f), 1},
        {"InverseLerp", Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
        {"InverseLerp reversed", Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f},
        {"InverseLerp clamps", Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1},
        {"InverseLerp empty range", Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0},
    });
}

TEST(Mathf, VectorAndColorLerpClampT) {
    EXPECT_TRUE(Near(Mathf::Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_TRUE(Near(Mathf::Lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 2.0f), {2, 4, 6}));
    // A t of -1 counts as 0, so the start point comes back; without the clamp the result would be
    // (-1, 3).
    EXPECT_TRUE(Near(Mathf::Lerp(Vec2{1, 1}, Vec2{3, -1}, -1.0f), Vec2{1, 1}));
    EXPECT_TRUE(Near(Mathf::LerpUnclamped(Vec2{0, 0}, Vec2{1, 2}, 2.0f), Vec2{2, 4}));
    // A t of 1.5 counts as 1, so the second colour comes back whole, including its alpha of 0.
    Color c = Mathf::Lerp(Color::Black(), Color{1, 0.5f, 0, 0}, 1.5f);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 0);
}

TEST(Mathf, MoveTowardsNeverPassesTheTarget) {
    // The step is a distance without a sign; the direction comes from the target. From 9 a step of
    // 3 would reach 12, past the target, so 10 itself is returned.
    ExpectAll({
        {"step up", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3},
        {"step down", Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3},
        {"last step lands", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10},
        {"already there", Mathf::MoveTowards(10.0f, 10.0f, 3.0f), 10},
    });
    // The difference (3, 4, 0) has length 5, so a step of 2.5 covers half of it. Stepping each
    // axis by 2.5 on its own would give (2.5, 2.5, 0).
    EXPECT_TRUE(Near(Mathf::MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(Mathf::MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 50.0f), {3, 4, 0}));
    // Start and target coincide, so there is no direction to normalize; dividing by the zero
    // distance would yield NaN, which Near rejects.
    EXPECT_TRUE(Near(Mathf::MoveTowards(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0.0f), {1, 1, 1}));
    // The planar form drops depth: a position moved by it sits at z = 0.
    Vec3 moved = Mathf::MoveTowards(Vec2{0, 0}, Vec2{0, -4}, 1.0f);
    EXPECT_TRUE(Near(moved, {0, -1, 0}));
}

TEST(Mathf, RepeatAndDeltaAngleWrap) {
    // Repeat maps into [0, length), with the length itself going to 0: -450 + 2 * 360 = 270.
    // DeltaAngle gives the shortest signed turn, with a half turn counted as +180: from 350 to 10
    // the difference is -340, and adding 360 makes it 20.
    ExpectAll({
        {"Repeat inside", Mathf::Repeat(2.5f, 3.0f), 2.5f},
        {"Repeat past", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat negative", Mathf::Repeat(-0.5f, 3.0f), 2.5f},
        {"Repeat at length", Mathf::Repeat(3.0f, 3.0f), 0},
        {"Repeat angle", Mathf::Repeat(-450.0f, 360.0f), 270},
        {"DeltaAngle across 0", Mathf::DeltaAngle(350.0f, 10.0f), 20},
        {"DeltaAngle backward", Mathf::DeltaAngle(10.0f, 350.0f), -20},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0.0f, 180.0f), 180},
        {"DeltaAngle many turns", Mathf::DeltaAngle(720.0f, -30.0f), -30},
    });
    // A tiny negative remainder must not come back as the length itself.
    float r = Mathf::Repeat(-1e-9f, 360.0f);
    // Floats just below 360 are about 3e-5 apart, so -1e-9 + 360 rounds to exactly 360. The strict
    // upper bound catches that, and the lower one catches a remainder left negative.
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 360);
}

TEST(Mathf, ApproximatelyUsesTheUsualTolerance) {
    // This pair brackets the tolerance near 1: a gap of 0.000005 passes and one of 0.00002
    // doesn't.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.000005f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00002f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // Big values compare relatively: neighbouring floats at 1000 are 6e-5 apart.
    EXPECT_TRUE(Mathf::Approximately(1000.0f, std::nextafter(1000.0f, 2000.0f)));
    // A gap of 0.01 is about 1e-5 of the value, which is already too much, so the relative
    // tolerance doesn't grow loose at this size.
    EXPECT_FALSE(Mathf::Approximately(1000.0f, 1000.01f));
    // Vectors: distance below 0.00001, whatever the direction of the difference.
    EXPECT_TRUE(Mathf::Approximately(Vec3{1, 2, 3}, Vec3{1.000006f, 2.000006f, 3}));
    // Each axis differs by only 0.000008, but the distance is 0.0000113 and exceeds the limit. The
    // pair above, with 0.000006 on each axis, is 0.0000085 apart and passes.
    EXPECT_FALSE(Mathf::Approximately(Vec3{1, 2, 3}, Vec3{1.000008f, 2.000008f, 3}));
    EXPECT_TRUE(Mathf::Approximately(Vec2{5, 5}, Vec2{5, 5.000009f}));
    EXPECT_FALSE(Mathf::Approximately(Vec2{5, 5}, Vec2{5, 5.00002f}));
}

TEST(Mathf, AnglesAreInDegrees) {
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.017453292f);
    // The constant is the rounded 57.2958, not 57.29578. EXPECT_FLOAT_EQ allows four float steps
    // and the two are about five apart, so putting in the more exact value would fail here.
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.2958f);
    // Atan2Deg takes y before x, so (1, 0) points up. Angle has no sign and ignores the lengths,
    // and gives 0 when a vector is zero. SignedAngle turns from the first vector to the second,
    // with counter-clockwise positive and a half turn reported as +180.
    ExpectAll(
        {
            {"Atan2 right", Mathf::Atan2Deg(0, 1), 0},
            {"Atan2 up", Mathf::Atan2Deg(1, 0), 90},
            {"Atan2 down", Mathf::Atan2Deg(-1, 0), -90},
            {"Atan2 left", Mathf::Atan2Deg(0, -1), 180},
            {"Atan2 diagonal", Mathf::Atan2Deg(2, 2), 45},
            {"SinDeg 30", Mathf::SinDeg(30), 0.5f},
            {"CosDeg 60", Mathf::CosDeg(60), 0.5f},
            {"Angle perpendicular", Mathf::Angle({1, 0}, {0, 5}), 90},
            {"Angle opposite", Mathf::Angle({1, 0}, {-3, 0}), 180},
            {"Angle parallel", Mathf::Angle({2, 2}, {1, 1}), 0},
            {"Angle of zero vector", Mathf::Angle({0, 0}, {1, 0}), 0},
            {"SignedAngle counter-clockwise", Mathf::SignedAngle({1, 0}, {0, 1}), 90},
            {"SignedAngle clockwise", Mathf::SignedAngle({1, 0}, {1, -1}), -45},
            {"SignedAngle half turn", Mathf::SignedAngle({1, 0}, {-1, 0}), 180},
        },
        2e-3f);  // the rounded Rad2Deg costs a few thousandths of a degree at 180
    EXPECT_TRUE(Near(Mathf::AngleToVector2(90), Vec2{0, 1}));
    EXPECT_TRUE(Near(Mathf::AngleToVector2(-135), Vec2{-0.70710678f, -0.70710678f}));
    // A round trip: Atan2Deg(-3, 4) is the direction of (4, -3), whose length is 5, so five times
    // the unit vector restores it.
    EXPECT_TRUE(Near(Mathf::AngleToVector2(Mathf::Atan2Deg(-3, 4)) * 5, Vec2{4, -3}));
}

TEST(Mathf, ReflectMirrorsAboutTheNormal) {
    // The result is v - 2 * dot(v, n) * n. Here the dot product is -1, so twice the normal is
    // added: (1, -1) + (0, 2) = (1, 1).
    EXPECT_TRUE(Near(Mathf::Reflect(Vec2{1, -1}, Vec2{0, 1}), Vec2{1, 1}));
    EXPECT_TRUE(Near(Mathf::Reflect(Vec2{3, 2}, Vec2{-1, 0}), Vec2{-3, 2}));
    // The normal is used as given: a length-2 normal reflects four times as hard.
    EXPECT_TRUE(Near(Mathf::Reflect(Vec2{1, -1}, Vec2{0, 2}), Vec2{1, 7}));
    EXPECT_TRUE(Near(Mathf::Reflect(Vec3{1, 2, -3}, Vec3{0, 0, 1}), {1, 2, 3}));
}

TEST(Mathf, IntegerConversions) {
    struct IntCase {
        float x;
        // The expected result of each of the four conversions for the same x.
        int floor, ceil, round, trunc;
    };
    // Halves round to the even neighbour: 2.5 goes to 2, 3.5 to 4 and -1.5 to -2. Values outside
    // the int range stop at its ends and NaN becomes 0; a bare cast of such floats is undefined
    // behaviour in C++, so the conversions have to deal with them before casting.
    const IntCase cases[] = {
        {2.5f, 2, 3, 2, 2},
        {3.5f, 3, 4, 4, 3},
        {0.5f, 0, 1, 0, 0},
        {-0.5f, -1, 0, 0, 0},
        {-1.5f, -2, -1, -2, -1},
        {-2.5f, -3, -2, -2, -2},
        {2.4999998f, 2, 3, 2, 2},
        {-7.75f, -8, -7, -8, -7},
        {1e20f, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        {-1e20f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {kNaN, 0, 0, 0, 0},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.x), c.floor) << c.x;
        EXPECT_EQ(Mathf::CeilToInt(c.x), c.ceil) << c.x;
        EXPECT_EQ(Mathf::RoundToInt(c.x), c.round) << c.x;
        EXPECT_EQ(Mathf::TruncToInt(c.x), c.trunc) << c.x;
    }
}

// Cycle counts are computed in single precision; the same expression in double disagrees for
// some of these times, so a port that widens to double changes how many cycles run.
TEST(Mathf, CycleCountsUseFloatArithmetic) {
    // The time is held twice because widening 0.6f gives about 0.60000002, not the double nearest
    // to 0.6, and the double column is about the latter.
    struct CycleCase {
        float time;
        double decimalTime;
        int cycles;        // in float
        int doubleCycles;  // the same expression in double
    };
    // The cast drops the fraction, so a quotient just under a whole number loses a cycle. For 0.6
    // the double quotient 0.3 / 0.1 is 2.9999999999999996 and gives 2, while in float it rounds to
    // 3. For 2.6 it goes the other way: 12.999999 in float gives 12, and double reaches 13.
    const CycleCase cases[] = {
        {0.5f, 0.5, 2, 2},  {0.6f, 0.6, 3, 2},   {1.2f, 1.2, 6, 5},
        {1.5f, 1.5, 7, 7},  {2.6f, 2.6, 12, 13}, {7.0f, 7.0, 35, 35},
    };
    for (const CycleCase& c : cases) {
        volatile float time = c.time;  // keep the compiler from folding in another precision
        EXPECT_EQ(static_cast<int>(time * 0.5f / 0.1f), c.cycles) << c.time;
        volatile double decimalTime = c.decimalTime;
        EXPECT_EQ(static_cast<int>(decimalTime * 0.5 / 0.1), c.doubleCycles) << c.time;
    }
    volatile float time = 1.2f;
    // 0.6 / 0.2 is 3 in float, but just under 3 in double, which would truncate to 2.
    EXPECT_EQ(static_cast<int>(time * 0.5f / 0.2f), 3);
}

// ---- Smooth damping ------------------------------------------------------------------------

struct PausedCase {
    const char* name;
    float current, target, velocity;
};

class SmoothDampPaused : public testing::TestWithParam<PausedCase> {};

// SmoothDamp keeps its state in the velocity argument, which it updates by reference. With a frame
// time of zero, deriving a velocity from distance over time would divide by zero, and one NaN
// would stay in the state after the pause. The comparisons are exact because a paused game may
// repeat this step many times and even a tiny drift would add up.
TEST_P(SmoothDampPaused, ZeroFrameTimeKeepsValueAndVelocity) {
    const PausedCase& c = GetParam();
    // A copy, since SmoothDamp writes to it and the parameter is const; c.velocity stays available
    // as the expected value.
    float velocity = c.velocity;
    float result = Mathf::SmoothDamp(c.current, c.target, velocity, 0.1f, 0.0f);
    EXPECT_EQ(result, c.current);
    EXPECT_EQ(velocity, c.velocity);

    // Opposite signs on the two axes expose a form that mixes up or shares its components.
    Vec2 velocity2{c.velocity, -c.velocity};
    Vec2 result2 = Mathf::SmoothDamp(Vec2{c.current, c.current}, Vec2{c.target, c.target}, velocity2, 0.1f, 0.0f);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(result2, (Vec2{c.current, c.current}));
    EXPECT_EQ(velocity2, (Vec2{c.velocity, -c.velocity}));

    Vec3 velocity3{c.velocity, 0, c.velocity};
    // The maximum speed of 5 is below the speed in the AboveTarget case, where each moving axis
    // has 7. Even so the velocity must come back unchanged: the limit has no effect while time
    // stands still.
    Vec3 result3 = Mathf::SmoothDamp(Vec3{c.current, 1, 2}, Vec3{c.target, 1, 2}, velocity3, 0.2f, 0.0f, 5.0f);
    EXPECT_EQ(result3, (Vec3{c.current, 1, 2}));
    EXPECT_EQ(velocity3, (Vec3{c.velocity, 0, c.velocity}));
}

// OnTargetMoving guards against snapping: the value already equals the target, yet its velocity of
// -2 must survive. The last argument names the cases; such names have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Mathf, SmoothDampPaused,
                         testing::Values(PausedCase{"AtRest", 0, 0, 0},
                                         PausedCase{"OnTargetMoving", 3, 3, -2},
                                         PausedCase{"BelowTarget", 0, 10, 4},
                                         PausedCase{"AboveTarget", 10, -10, -7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Critically damped response from rest, with the spring rate 2 / smoothTime.
float CriticallyDampedFraction(float t, float smoothTime) {
    float omegaT = 2 * t / smoothTime;
    // The fraction of the distance covered after time t. At t = smoothTime, omegaT is 2 and the
    // result is 1 - 3 * exp(-2), about 0.594.
    return 1 - (1 + omegaT) * std::exp(-omegaT);
}

// The speed is stored as a positive amount; the test turns it into a signed velocity.
struct ApproachCase {
    float smoothTime;
    float startVelocity;  // toward the target
};

class SmoothDampApproach : public testing::TestWithParam<ApproachCase> {};

// Runs from 2 down to -8, a distance of 10, for four seconds. That is eight times the longest
// smoothTime used, enough for the remainder to fall below the final tolerances.
TEST_P(SmoothDampApproach, ConvergesWithoutOvershoot) {
    const ApproachCase& c = GetParam();
    // Negated because the value has to fall to reach the target.
    float value = 2, velocity = -c.startVelocity;  // the target lies below
    float previous = value;
    for (int frame = 1; frame <= 240; ++frame) {
        value = Mathf::SmoothDamp(value, -8.0f, velocity, c.smoothTime, kFrame);
        // The value may pause but never turn back, and with the next check it may not pass the
        // target at all, not even by a rounding error. ASSERT stops at the first bad frame, so its
        // number is the one reported.
        ASSERT_LE(value, previous) << "frame " << frame;
        ASSERT_GE(value, -8.0f) << "frame " << frame;
        previous = value;
        // Picks the single frame that lands on smoothTime: frame 6 for 0.1, 12 for 0.2 and 30 for
        // 0.5. Comparing with a tolerance is needed because frame * kFrame is rounded. Cases with
        // a starting speed are left out, as the formula holds only from rest.
        if (c.startVelocity == 0 && std::abs(frame * kFrame - c.smoothTime) < 1e-4f) {
            // (2 - value) / 10 is the fraction of the way covered. The 0.02 leaves room for
            // stepping by frames instead of following the continuous curve.
            EXPECT_NEAR((2 - value) / 10, CriticallyDampedFraction(c.smoothTime, c.smoothTime), 0.02f);
        }
    }
    EXPECT_NEAR(value, -8.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-2f);
}

// At 2000 units a second one frame alone would cover about 33 units, over three times the
// distance, so that case depends on the stop at the target. The others test the curve itself.
INSTANTIATE_TEST_SUITE_P(Mathf, SmoothDampApproach,
                         testing::Values(ApproachCase{0.1f, 0}, ApproachCase{0.2f, 0}, ApproachCase{0.5f, 0},
                                         ApproachCase{0.1f, 50}, ApproachCase{0.2f, 2000}));

// At this speed one frame would cover about 16.7 units with only 1 to go. The value must be
// exactly the target and the velocity exactly 0; leftover speed would carry the next frame past
// it.
TEST(MathSmoothDamp, FastApproachStopsOnTheTarget) {
    float velocity = 1000;
    float value = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, kFrame);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathSmoothDamp, MaxSpeedLimitsTheApproach) {
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 120; ++frame) {
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, kFrame, 3.0f);
        // The extra 1% is slack for rounding, checked each frame so that a brief peak can't go
        // unnoticed.
        ASSERT_LE(velocity, 3.0f * 1.01f);
    }
    // It cruises just under the top speed (at 60 frames a second, about 8% under it).
    EXPECT_GT(velocity, 0.9f * 3.0f);
    // Two seconds at speed 3 would cover 6. Cruising 8% slower costs about 0.48 of that and
    // getting up to speed a little more, hence the wide tolerance. The target at 100 is too far
    // away for braking to begin.
    EXPECT_NEAR(value, 2 * 3.0f, 0.6f);
}

TEST(MathSmoothDamp, VectorsConvergeAlongTheLine) {
    Vec3 start{1, 1, 0}, target{4, -3, 2};
    Vec3 value = start, velocity{};
    for (int frame = 0; frame < 180; ++frame) {
        value = Mathf::SmoothDamp(value, target, velocity, 0.2f, kFrame);
        // From rest the path stays on the segment: never sideways, never past the target.
        Vec3 along = value - start;
        // Projects the progress onto the line to the target, giving 0 at the start and 1 at the
        // target. The whole way is (3, -4, 2), with a squared length of 29.
        float t = Vec3::Dot(along, target - start) / (target - start).SqrMagnitude();
        // The point at fraction t is the closest one on the line, so this measures sideways drift
        // alone; the check of t below deals with overshoot.
        ASSERT_TRUE(Near(value, start + (target - start) * t)) << "frame " << frame;
        ASSERT_LE(t, 1.0f) << "frame " << frame;
    }
    EXPECT_TRUE(Near(value, target, 1e-3f));

    Vec2 value2{0, 0}, velocity2{};
    for (int frame = 0; frame < 180; ++frame) value2 = Mathf::SmoothDamp(value2, Vec2{-5, 5}, velocity2, 0.1f, kFrame);
    EXPECT_TRUE(Near(value2, Vec2{-5, 5}, 1e-3f));
}

// ---- Random numbers ------------------------------------------------------------------------

constexpr int kDraws = 20000;

// The ends may be equal or in reverse order.
struct FloatRangeCase {
    float min, max;
};

class RandomFloatRange : public testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRange, StaysWithinBothEnds) {
    const FloatRangeCase& c = GetParam();
    // The fixed seed makes each run draw the same values, so the statistical checks can't fail now
    // and then.
    Random::Generator rng(7);
    float low = std::min(c.min, c.max), high = std::max(c.min, c.max);
    // Started at the opposite ends, so that the first draw replaces both.
    float seenLow = high, seenHigh = low;
    for (int i = 0; i < kDraws; ++i) {
        float v = rng.Range(c.min, c.max);
        ASSERT_GE(v, low);
        // The top end is allowed: scaling a draw below 1 can still round up to it.
        ASSERT_LE(v, high);
        seenLow = std::min(seenLow, v);
        seenHigh = std::max(seenHigh, v);
    }
    // The draws spread over the whole range, not a corner of it.
    EXPECT_LE(seenLow - low, (high - low) * 0.01f);
    // With 20000 uniform draws, missing the top or bottom hundredth is practically impossible. The
    // range from 0.1 to 0.1000001 is only about 13 float steps wide, so there 1% is less than one
    // step and both ends themselves must be drawn. For {2, 2} both sides are 0.
    EXPECT_GE(seenHigh - low, (high - low) * 0.99f);
}

INSTANTIATE_TEST_SUITE_P(MathRandom, RandomFloatRange,
                         testing::Values(FloatRangeCase{0, 1}, FloatRangeCase{-3, -1}, FloatRangeCase{-0.5f, 0.5f},
                                         FloatRangeCase{2, 2}, FloatRangeCase{5, -5},
                                         FloatRangeCase{0.1f, 0.1000001f}, FloatRangeCase{-1e6f, 1e6f}));

struct IntRangeCase {
    int min, maxExclusive;
    // Given separately because they don't always follow from the arguments: an empty or reversed
    // range still yields min.
    int expectedMin, expectedMax;  // every value in between must appear
};

class RandomIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, HitsEveryValueAndNothingElse) {
    const IntRangeCase& c = GetParam();
    Random::Generator rng(11);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        int v = rng.Range(c.min, c.maxExclusive);
        ASSERT_GE(v, c.expectedMin);
        ASSERT_LE(v, c.expectedMax);
        seen.insert(v);
    }
    // The draws were already held within the bounds, so a set as large as the span means that no
    // value was missed.
    EXPECT_EQ(static_cast<int>(seen.size()), c.expectedMax - c.expectedMin + 1);
}

// The top is exclusive, so {0, 3} gives 0 to 2. {4, 4} and {9, 2} contain no value by that rule
// and return their first argument, 4 and 9.
INSTANTIATE_TEST_SUITE_P(MathRandom, RandomIntRange,
                         testing::Values(IntRangeCase{0, 3, 0, 2}, IntRangeCase{-5, -2, -5, -3},
                                         IntRangeCase{-2, 2, -2, 1}, IntRangeCase{4, 5, 4, 4},
                                         IntRangeCase{4, 4, 4, 4}, IntRangeCase{9, 2, 9, 9},
                                         IntRangeCase{0, 100, 0, 99}));

TEST(MathRandom, InclusiveIntRangesReachTheTopAndSurviveTheFullRange) {
    Random::Generator rng(3);
    std::set<int> seen;
    bool negative = false, positive = false;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(rng.RangeInclusive(2, 4));
        // This range holds 2^32 values, one more than a 32-bit unsigned count can store, so a span
        // computed in 32 bits wraps to 0. Seeing both signs shows that the draws aren't stuck in
        // one half.
        int wide = rng.RangeInclusive(INT32_MIN, INT32_MAX);
        negative |= wide < 0;
        positive |= wide > 0;
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_TRUE(negative && positive);
    EXPECT_EQ(rng.RangeInclusive(6, 6), 6);
    // A reversed range returns its first argument, as the exclusive form does.
    EXPECT_EQ(rng.RangeInclusive(6, 1), 6);
}

TEST(MathRandom, UnitValuesAndDiscsAreUniform) {
    Random::Generator rng(5);
    double sum = 0;
    int circleInner = 0, sphereInner = 0;
    for (int i = 0; i < kDraws; ++i) {
        float v = rng.Value();
        ASSERT_GE(v, 0);
        // Value stays below 1, which code that scales it to an index can rely on; ValueInclusive
        // may return 1.
        ASSERT_LT(v, 1);
        float w = rng.ValueInclusive();
        ASSERT_GE(w, 0);
        ASSERT_LE(w, 1);
        sum += v;
        Vec2 p = rng.InsideUnitCircle();
        Vec3 q = rng.InsideUnitSphere();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        ASSERT_LE(q.SqrMagnitude(), 1.0f);
        // The comparison adds 1 for each point nearer to the centre than half the radius.
        circleInner += p.Magnitude() < 0.5f;
        sphereInner += q.Magnitude() < 0.5f;
    }
    // The mean of 20000 uniform draws has a standard error of about 0.002, so 0.01 is a margin of
    // five. The fractions below have similar room.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    // Uniform by area and volume: a quarter of the disc and an eighth of the ball lie within half
    // the radius (a uniform radius would put half of the points there).
    EXPECT_NEAR(circleInner / double(kDraws), 0.25, 0.015);
    EXPECT_NEAR(sphereInner / double(kDraws), 0.125, 0.015);
}

// Recorded draws for seed 5489: a change here changes every seeded sequence the game replays.
TEST(MathRandom, SeededSequenceIsFixed) {
    Random::Generator rng(5489);
    // The first output of the Mersenne Twister for this seed. Dropping the low 8 bits leaves 24,
    // which a float holds exactly: 13668795 / 16777216 is about 0.8147. Dividing all 32 bits could
    // round up to 1.
    EXPECT_EQ(rng.Value(), static_cast<float>(3499211612u >> 8) / 16777216.0f);
    Random::Generator again(1);
    // Seeding must restart a generator that was built with another seed, as if it were new.
    again.Seed(5489);
    EXPECT_EQ(again.Value(), static_cast<float>(3499211612u >> 8) / 16777216.0f);
    std::vector<int> draws;
    // These continue after the Value call above, so they start at the second output. That is
    // 581869302, about 0.135 of 2^32, and it scales to 13 of 100; taking the remainder instead
    // would give 2.
    for (int i = 0; i < 6; ++i) draws.push_back(rng.Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{13, 90, 83, 12, 96, 91}));
}

TEST(MathRandom, SharedGeneratorRepeatsAfterReseeding) {
    // Mixes floats, integers and sphere points because they advance the same state: a change in
    // how many numbers one of them consumes shifts those that follow.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(Random::Range(-2.0f, 2.0f));
            values.push_back(static_cast<float>(Random::Range(0, 10)));
            values.push_back(Random::InsideUnitSphere().z);
        }
        return values;
    };
    // The shared generator keeps its state between tests, so the sequence is only defined from a
    // Seed call onward.
    Random::Seed(42);
    std::vector<float> first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
    // The shared functions are the shared generator.
    Random::Seed(42);
    Random::Generator same(42);
    // Both are fresh from seed 42, so their first values match only if Seed set the very generator
    // that Shared returns.
    EXPECT_EQ(Random::Shared().Value(), same.Value());
}

// ---- Number formats ------------------------------------------------------------------------

TEST(MathFormat, PadIntZeroFillsBehindTheSign) {
    struct PadCase {
        int value, digits;
        const char* expected;
    };
    // The digit count is a minimum that leaves out the sign, and longer numbers aren't cut.
    // INT32_MIN has no positive counterpart in int, so negating it to get its digits would
    // overflow.
    const PadCase cases[] = {
        {42, 7, "0000042"},       {-42, 7, "-0000042"},      {0, 7, "0000000"},
        {12345678, 7, "12345678"}, {1234567, 7, "1234567"},   {7, 1, "7"},
        {7, 0, "7"},              {INT32_MIN, 7, "-2147483648"},
    };
    for (const PadCase& c : cases) EXPECT_EQ(Format::PadInt(c.value, c.digits), c.expected) << c.value;
}

TEST(MathFormat, FixedRoundsHalfAwayFromZero) {
    struct FixedCase {
        float value;
        int decimals;
        const char* expected;
    };
    // Halves are judged on the shortest decimal text, not on the stored bits: 0.35f is stored just
    // below 0.35 and still gives 0.4. A carry may lengthen the number, as 9.96 becomes 10.0. A
    // result that rounds to zero loses its minus sign, and a negative decimal count acts like 0.
    const FixedCase cases[] = {
        {3.14159f, 1, "3.1"},  {2.25f, 1, "2.3"},     {-2.25f, 1, "-2.3"},   {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},      {0.5f, 0, "1"},        {1.5f, 0, "2"},        {2.4f, 0, "2"},
        {0.35f, 1, "0.4"},     {9.96f, 1, "10.0"},    {99.95f, 1, "100.0"},  {-0.04f, 1, "0.0"},
        {-0.4f, 0, "0"},       {0.0f, 2, "0.00"},     {-0.0f, 0, "0"},       {0.05f, 1, "0.1"},
        {0.004f, 2, "0.00"},   {0.005f, 2, "0.01"},   {16.6667f, 1, "16.7"}, {60.0f, 0, "60"},
        {123456.7f, 0, "123457"}, {1e10f, 0, "10000000000"}, {12.0f, 3, "12.000"},
        {7.0f, -1, "7"},       {kNaN, 1, "NaN"},
        {std::numeric_limits<float>::infinity(), 1, "Infinity"},
        {-std::numeric_limits<float>::infinity(), 0, "-Infinity"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(Format::FormatFixed(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(MathFormat, FixedRoundsDoublesByTheirShortestText) {
    EXPECT_EQ(Format::FormatFixed(2.675, 2), "2.68");  // stored as 2.67499999...
    // The sum is 0.30000000000000004; the zero after the 3 must be kept to fill two decimals.
    EXPECT_EQ(Format::FormatFixed(0.1 + 0.2, 2), "0.30");
    EXPECT_EQ(Format::FormatFixed(-1234.5, 0), "-1235");
    EXPECT_EQ(Format::FormatFixed(1e-7, 3), "0.000");
}

// ---- Vectors, rotations and matrices -------------------------------------------------------

TEST(MathVector, NormalizedKeepsTinyVectorsAtZero) {
    EXPECT_TRUE(Near(Vec3{3, 0, 4}.Normalized(), {0.6f, 0, 0.8f}));
    EXPECT_TRUE(Near(Vec2{0, -2}.Normalized(), Vec2{0, -1}));
    // Below a small length the result is exactly zero instead of a unit vector made from rounding
    // noise. It also avoids dividing by zero in the next check.
    EXPECT_EQ(Vec3(1e-6f, 0, 0).Normalized(), Vec3{});
    EXPECT_EQ(Vec2(0, 0).Normalized(), Vec2{});
    EXPECT_TRUE(Near(Vec3::Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}));
}

// Euler angles apply z first, then x, then y.
TEST(MathVector, EulerRotatesCounterClockwiseInOrderZXY) {
    Vec3 right{1, 0, 0}, up{0, 1, 0};
    // The first three checks fix the sense of each axis: z takes right to up, x takes up to
    // forward, and y takes right to backward.
    EXPECT_TRUE(Near(Quat::Euler(0, 0, 90) * right, up));
    EXPECT_TRUE(Near(Quat::Euler(90, 0, 0) * up, {0, 0, 1}));
    EXPECT_TRUE(Near(Quat::Euler(0, 90, 0) * right, {0, 0, -1}));
    // This check and the next fix the order. With z first, right becomes up and then x turns it
    // forward; with x first, right would stay put and end as up.
    EXPECT_TRUE(Near(Quat::Euler(90, 0, 90) * right, {0, 0, 1}));
    EXPECT_TRUE(Near(Quat::Euler(0, 90, 90) * right, up));
    // The axis has length 2, so AngleAxis has to normalize it.
    EXPECT_TRUE(Near(Quat::AngleAxis(180, {0, 2, 0}) * right, {-1, 0, 0}));
}

struct EulerCase {
    Vec3 in;
    Vec3 expected;  // each angle wrapped into [0, 360)
};

class EulerRoundTrip : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesComeBackWrapped) {
    const EulerCase& c = GetParam();
    Vec3 out = Quat::Euler(c.in).EulerAngles();
    // Near sees plain numbers, not angles: 359.99 and 0 count as almost 360 apart, so a result on
    // the wrong side of the wrap fails.
    EXPECT_TRUE(Near(out, c.expected, 2e-2f));
    for (float a : {out.x, out.y, out.z}) {
        EXPECT_GE(a, 0);
        // Adding 360 to -1e-6 rounds to 360 in float, so the last case below needs more than a
        // plain addition to end at 0.
        EXPECT_LT(a, 360);
    }
}

// The x angles stay strictly within 90 degrees of zero. Beyond that, another set of angles
// describes the same rotation and the input wouldn't come back.
INSTANTIATE_TEST_SUITE_P(MathVector, EulerRoundTrip,
                         testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 0, 90}, {0, 0, 90}},
                                         EulerCase{{0, 0, -90}, {0, 0, 270}},
                                         EulerCase{{0, 180, 0}, {0, 180, 0}},
                                         EulerCase{{30, 45, 60}, {30, 45, 60}},
                                         EulerCase{{-30, 200, 10}, {330, 200, 10}},
                                         EulerCase{{10, -20, 370}, {10, 340, 10}},
                                         EulerCase{{0, 0, -1e-6f}, {0, 0, 0}}));

// With x at 90 or -90 degrees, y and z turn about the same line and only their combination is
// known. The convention is to put it all into y and report z as 0: (90, 30, 20) comes back with y
// = 10 and (-90, 30, 20) with y = 50.
TEST(MathVector, EulerAnglesAtTheGimbalLockKeepTheRotation) {
    for (Vec3 in : {Vec3{90, 30, 20}, Vec3{-90, 30, 20}, Vec3{90, 0, 45}}) {
        Quat q = Quat::Euler(in);
        Vec3 out = q.EulerAngles();
        EXPECT_NEAR(out.z, 0, 1e-3f) << Text(in);
        Quat back = Quat::Euler(out);
        // Where the three axes land determines a rotation fully. Comparing the quaternions
        // wouldn't do, as q and -q are the same rotation.
        for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
            EXPECT_TRUE(Near(back * axis, q * axis, 1e-3f)) << Text(in);
    }
}

TEST(MathVector, QuaternionProductsComposeAndInvert) {
    Quat a = Quat::Euler(10, 20, 30), b = Quat::AngleAxis(-75, {1, 2, 3});
    Vec3 v{0.5f, -2, 3};
    // Products act from right to left: b turns the vector first, then a.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(Near(a.Inverse() * (a * v), v));
    Quat scaled{a.x * 3, a.y * 3, a.z * 3, a.w * 3};
    EXPECT_TRUE(Near(scaled.Normalized() * v, a * v));
    // A zero quaternion has no direction to keep, so it becomes the identity instead of NaN.
    EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
}

TEST(MathVector, MatrixInverseUndoesTheTransform) {
    Mat34 m = Mat34::TRS({3, -2, 1}, Quat::Euler(0, 30, 45), {2, 0.5f, -1});
    Vec3 p{1, 2, 3};
    // Scale comes first, then rotation, then translation: (1, 2, 3) scaled by (2, 0.5, -1) is (2,
    // 1, -3). The uneven, mirroring scale makes a mistake in this order show.
    Vec3 expected = Vec3{3, -2, 1} + Quat::Euler(0, 30, 45) * Vec3{2, 1, -3};
    EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
    // Vectors take the rotation and scale but not the translation, hence the subtraction.
    EXPECT_TRUE(Near(m.MultiplyVector(p), expected - Vec3{3, -2, 1}));
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p));
    EXPECT_TRUE(Near((m * m.Inverse()).MultiplyPoint(p), p));
    Mat34 child = Mat34::TRS({0, 1, 0}, Quat::Euler(0, 0, 90), {1, 1, 1});
    EXPECT_TRUE(Near((m * child).MultiplyPoint(p), m.MultiplyPoint(child.MultiplyPoint(p))));
    // A flattened transform has no inverse; the identity stands in.
    Mat34 flat = Mat34::TRS({5, 5, 5}, Quat::Identity(), {1, 0, 1});
    EXPECT_TRUE(Near(flat.Inverse().MultiplyPoint(p), p));
}

}  // namespace
