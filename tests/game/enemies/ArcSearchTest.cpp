// The arc shooter's aim: a table of targets, each answer flown again by a physics body under the
// world's gravity and fixed step, and the shooter's frame-by-frame cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnemyWorld.h"
#include "contracts/IArrowFlight.h"
#include "enemies/ArcSearch.h"
#include "enemies/SmartProjectileAttack.h"
#include "engine/physics/Physics2D.h"

namespace enemy_test {
namespace {

using arc_search::Search;

/// A stand-in arrow: a dynamic body that takes the shooter's launch and records its flight.
class RecordingArrow : public engine::Behaviour, public IArrowFlight {
public:
    // The list is shared by every test in the program and holds raw pointers, so the ArcShooter
    // fixture empties it before each test. Without that, a test would count the arrows of an
    // earlier world and read objects that no longer exist.
    static inline std::vector<RecordingArrow*> launched;
    Vec2 launch{};
    float scale = 0;
    void Init(Vec2 velocityForce, float gravityScale) override {
        auto* body = GetComponent<engine::Rigidbody2D>();
        body->gravityScale = gravityScale;
        body->SetVelocity(velocityForce);
        launch = velocityForce;
        scale = gravityScale;
        launched.push_back(this);
    }
};

// One row of the table. `reachable` chooses which bounds the test applies: a near miss small
// enough to count as a hit, or a gap that proves the target was out of reach.
struct Target {
    const char* name;
    Vec2 at;
    Search search;
    bool reachable;
};

class ArcSearchTable : public EnemyWorld, public testing::WithParamInterface<Target> {
protected:
    /// Flies a real body from `from` with the answer's launch and gives its closest approach.
    float FlyBody(Vec2 from, Vec2 target, const arc_search::Answer& a) {
        // The flight goes through the physics world instead of the search's own formula, so an
        // error shared by Solve and ClosestApproach would still show up here.
        engine::Object* shot = world.CreateObject("Shot");
        shot->GetTransform().SetPosition({from.x, from.y, 0});
        auto* circle = shot->AddComponent<engine::CircleCollider2D>();
        circle->radius = 0.05f;
        circle->isTrigger = true;
        auto* body = shot->AddComponent<engine::Rigidbody2D>();
        body->SetVelocity(arc_search::AngleToVector(a.angle) * a.force);
        // The launch point counts as part of the flight. For the row whose target lies on the
        // muzzle the closest approach therefore starts at 0, and no later step can raise it.
        float closest = std::hypot(from.x - target.x, from.y - target.y);
        // The step count is a hard limit, so a body that never falls past the target cannot keep
        // the test running.
        for (int i = 0; i < 600; ++i) {
            world.Step(engine::Time::FixedDeltaTime());
            const Vec3 p = shot->GetTransform().Position();
            closest = std::fmin(closest, std::hypot(p.x - target.x, p.y - target.y));
            // A body this far under its target is taken as done. For the target at y = -5 the
            // flight is followed down to y = -25.
            if (p.y < target.y - 20) break;
        }
        return closest;
    }
};

TEST_P(ArcSearchTable, TheAnswerIsFiniteAndItsFlightPassesWhereTheSearchSaid) {
    const Target& c = GetParam();
    arc_search::Question q;
    q.from = {0, 1};
    q.target = c.at;
    q.search = c.search;
    // The search samples ten times within each physics step, so its closest approach is finer than
    // the positions the body is seen at.
    q.sampleTime = 0.1f * engine::Time::FixedDeltaTime();
    // Gravity is read from the same world that flies the body. A constant here would let the two
    // paths drift apart if the world's setting changed.
    q.gravityY = world.GetSystem<engine::Physics2D>().Gravity().y;
    const arc_search::Answer a = arc_search::Solve(q);
    // These three are assertions, so a NaN or infinite answer ends the row before it is given to a
    // body as its velocity.
    ASSERT_TRUE(std::isfinite(a.angle)) << c.name;
    ASSERT_TRUE(std::isfinite(a.force)) << c.name;
    ASSERT_TRUE(std::isfinite(a.closest)) << c.name;
    EXPECT_GT(a.force, 0) << c.name;

    const float flown = FlyBody(q.from, c.at, a);
    if (c.reachable) {
        // Half a step of force (0.5) or angle (1 degree) moves a long shot by up to ~0.7.
        EXPECT_LT(a.closest, 0.7f) << c.name << " is within reach";
        // The bound is one-sided: the body may pass closer than the search said, but at most 0.3
        // farther away. The allowance covers the coarser fixed steps, which see fewer points of
        // the curve.
        EXPECT_LT(flown, a.closest + 0.3f) << c.name << ": the body's flight passes where the search said";
    } else {
        EXPECT_GT(a.closest, 0.5f) << c.name << " cannot be reached";
    }
    // The answer is the best of its neighbours: one step either way does no better.
    const float step = c.search == Search::Force ? q.stepForce : q.stepAngle * (c.at.x > q.from.x ? 1.0f : -1.0f);
    // Both signs are tried, so the direction of `step` does not decide which neighbours are
    // tested, only their order.
    for (float sign : {-1.0f, 1.0f}) {
        // The neighbour starts as a full copy and only the searched value moves; the other stays
        // as answered, since the search held it fixed too.
        arc_search::Answer n = a;
        (c.search == Search::Force ? n.force : n.angle) += sign * step;
        // A force of zero or less is no launch in this direction, so such a neighbour is left out.
        if (n.force <= 0) continue;
        const float d = arc_search::ClosestApproach(q.from, arc_search::AngleToVector(n.angle) * n.force, c.at,
                                                    q.sampleTime, q.gravityY);
        // Equal distances pass, and 1e-4 absorbs float rounding, so a flat minimum with two
        // equally good steps does not fail.
        EXPECT_GE(d + 1e-4f, a.closest) << c.name << " neighbour " << sign;
    }
}

// Both searches get targets to the left, right, above and below. The target straight up fails
// because a force search keeps its launch angle, and a slanted flight moves away from the vertical
// line however strong it is.
INSTANTIATE_TEST_SUITE_P(
    Targets, ArcSearchTable,
    testing::Values(Target{"near right, force", {3, 1}, Search::Force, true},
                    Target{"far right, force", {18, 1}, Search::Force, true},
                    Target{"far left, force", {-14, 1}, Search::Force, true},
                    Target{"above, force", {6, 4}, Search::Force, true},
                    Target{"below, force", {6, -5}, Search::Force, true},
                    Target{"near right, angle", {4, 1}, Search::Angle, true},
                    Target{"far left, angle", {-20, 1}, Search::Angle, true},
                    Target{"above left, angle", {-5, 6}, Search::Angle, true},
                    Target{"below right, angle", {8, -6}, Search::Angle, true},
                    Target{"out of range, angle", {80, 1}, Search::Angle, false},
                    Target{"straight up, force", {0, 30}, Search::Force, false},
                    Target{"on the muzzle, angle", {0, 1}, Search::Angle, true}),
    [](const testing::TestParamInfo<Target>& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "near right,
        // force" becomes "near_right__force". Rows must still differ after this replacement,
        // because duplicate names are refused.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ArcSearchBounds, FlightsThatNeverComeDownOrSamplesOfNoLengthStillEnd) {
    struct Case {
        const char* name;
        float gravityY, sampleTime, stepForce;
    };
    // Each row removes something a search loop could rely on to finish: the fall, the advance of
    // time or the growth of the force. NaN needs its own row because every ordered comparison with
    // it is false, so a plain test for "zero or less" lets it through.
    for (const Case& c : {Case{"no gravity", 0, 0.002f, 0.5f}, Case{"gravity upwards", 9.81f, 0.002f, 0.5f},
                          Case{"zero sample time", -9.81f, 0, 0.5f}, Case{"NaN sample time", -9.81f, NAN, 0.5f},
                          Case{"zero force step", -9.81f, 0.002f, 0}}) {
        arc_search::Question q;
        q.target = {10, 10};
        q.gravityY = c.gravityY;
        q.sampleTime = c.sampleTime;
        q.stepForce = c.stepForce;
        const arc_search::Answer a = arc_search::Solve(q);
        // Only an end and finite numbers are asked for. No row claims that the target is hit.
        EXPECT_TRUE(std::isfinite(a.angle) && std::isfinite(a.force) && std::isfinite(a.closest)) << c.name;
    }
}

TEST(ArcSearchBounds, FixedAngleForceStartsAtOneAndGrowsByTheStep) {
    arc_search::Question q;
    q.target = {10, 0};
    q.sampleTime = 0.002f;
    const arc_search::Answer a = arc_search::Solve(q);
    EXPECT_FLOAT_EQ(a.angle, 45);
    // The answer must lie on the search's grid, so the number of steps above 1 has to be whole: a
    // force of 10 gives (10 - 1) / 0.5 = 18.
    const float steps = (a.force - 1) / q.stepForce;
    EXPECT_NEAR(steps, std::round(steps), 1e-4f) << "force = 1 + n x 0.5";
    // At 45 degrees the level range is v * v / g, so 10 units need sqrt(98.1), about 9.90. The
    // grid offers 9.5 and 10 around it, hence a tolerance of one step.
    EXPECT_NEAR(a.force, std::sqrt(10 * 9.81f), q.stepForce) << "the 45 degree range formula";
}

class ArcShooter : public EnemyWorld {
protected:
    // The shooter stands at (0, 1) with its target level at (8, 1), to the right. The arrow is a
    // template, and each copy fired from it adds itself to `launched` through Init.
    ArcShooter() {
        Play();
        RecordingArrow::launched.clear();
        arrowTemplate = world.CreateTemplate("Arrow");
        arrowTemplate->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
        arrowTemplate->AddComponent<engine::Rigidbody2D>();
        arrowTemplate->AddComponent<RecordingArrow>();
        engine::Object* o = world.CreateObject("Longbow");
        o->GetTransform().SetPosition({0, 1, 0});
        engine::Object* cannon = world.CreateObject("Cannon", &o->GetTransform());
        target = world.CreateObject("Target");
        target->GetTransform().SetPosition({8, 1, 0});
        shooter = o->AddComponent<SmartProjectileAttack>();
        shooter->arrow = arrowTemplate;
        shooter->cannonBody = &cannon->GetTransform();
        shooter->fixedTarget = &target->GetTransform();
        shooter->gravityScale = 1.5f;
    }
    engine::Object* arrowTemplate = nullptr;
    engine::Object* target = nullptr;
    SmartProjectileAttack* shooter = nullptr;
};

// The frame counts are the contract here: call, search one frame later, fire one frame after that.
// Adding or removing a Frames call moves every later check.
TEST_F(ArcShooter, AimsOnTheNextFrameFiresOneLaterAndReloadsOnItsOwnClock) {
    Frames(1);
    ASSERT_TRUE(shooter->Shoot(nullptr));
    EXPECT_FALSE(shooter->Shoot(nullptr)) << "a shot already runs";
    // The frame of the call only waits; the next one searches and turns the cannon.
    Frames(1);
    EXPECT_TRUE(RecordingArrow::launched.empty()) << "the frame after the call searches, it does not fire";
    const Vec3 right = shooter->cannonBody->Right();
    // The cannon's right axis is turned back into degrees and compared with the angle the search
    // stored, which shows that the visible barrel follows the aim.
    EXPECT_NEAR(std::atan2(right.y, right.x) * 180 / 3.14159265f, shooter->angle, 0.01f);
    Frames(1);
    // This must be an assertion, because the next line reads element 0.
    ASSERT_EQ(RecordingArrow::launched.size(), 1u) << "one frame later it fires";
    const RecordingArrow& a = *RecordingArrow::launched[0];
    EXPECT_FLOAT_EQ(a.scale, 1.5f);
    // The launch is a unit direction times the force, so its length gives the force back whatever
    // the angle.
    EXPECT_NEAR(a.launch.Magnitude(), shooter->force, 1e-4f);
    EXPECT_TRUE(shooter->isTargetRight);

    // Reload: at least 0.1 s, until shootRate (1 s) since the shot, then 0.2 s more.
    Seconds(1.1f);
    // The waits bracket the end of the reload at about 1.2 s after the shot: at 1.1 s it still
    // refuses, at 1.3 s it accepts.
    EXPECT_FALSE(shooter->Shoot(nullptr)) << "still reloading";
    Seconds(0.2f);
    EXPECT_TRUE(shooter->Shoot(nullptr));
}

TEST_F(ArcShooter, ADetectedTargetIsAimedAtWhereItWasWhenShootWasCalled) {
    shooter->shootingTarget = SmartProjectileAttack::ShootingTarget::DetectedTarget;
    // With the force fixed at 14 the search varies the angle, so the force must come out unchanged
    // at the end.
    shooter->shootingType = SmartProjectileAttack::ShootingType::FixedForce;
    shooter->force = 14;
    engine::Object* seen = world.CreateObject("Seen");
    seen->GetTransform().SetPosition({-6, 1, 0});
    Frames(1);
    ASSERT_TRUE(shooter->Shoot(seen));
    // The target jumps to the other side after the call but before the search frame. A shooter
    // that read the position late would fire right, so a launch to the left proves that the point
    // was stored.
    seen->GetTransform().SetPosition({30, 1, 0});
    Frames(2);
    ASSERT_EQ(RecordingArrow::launched.size(), 1u);
    EXPECT_FALSE(shooter->isTargetRight);
    EXPECT_LT(RecordingArrow::launched[0]->launch.x, 0) << "fired left, at the point seen";
    EXPECT_FLOAT_EQ(shooter->force, 14) << "a fixed force stays";
}

}  // namespace
}  // namespace enemy_test
