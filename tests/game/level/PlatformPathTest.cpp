// Waypoint travel: path kinds with and without easing, waits, the delayed and rider-only starts,
// the lever, and the path follower added at run time.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "game/level/PlatformWorld.h"
#include "level/PlatformController.h"
#include "level/PlatformControllerSwitcher.h"
#include "level/SimplePathedMoving.h"
#include "physics/WaypointPath.h"

namespace {

using namespace platform_world;

// The order must match the `kinds` array in the stream operator below, which is indexed by these
// values.
enum class Kind { PingPong, Cyclic, OneWay };

struct PathCase {
    Kind kind;
    float easeAmount;
    /// The waypoints (A = 0, B = 1, C = 2) the platform stops at, in order.
    std::vector<int> stops;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) {
    const char* kinds[] = {"PingPong", "Cyclic", "OneWay"};
    return out << kinds[static_cast<int>(c.kind)] << "Ease" << c.easeAmount;
}

// Runs the same three waypoints once for each path kind and easing amount in the table at the end
// of the suite.
class PathKinds : public PlatformWorld, public testing::WithParamInterface<PathCase> {};

// A, B, C at speed 3: each leg takes its length / 3 seconds whatever the easing, then a 0.5 s wait.
TEST_P(PathKinds, StopsAtTheWaypointsInOrderOnTime) {
    const PathCase& c = GetParam();
    const std::vector<Vec3> points{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
    PlatformControllerNEW* p = Platform({0, 0}, points);
    p->waitTime = 0.5f;
    p->easeAmount = c.easeAmount;
    // Two flags give the three kinds: ping-pong is not cyclic but loops, cyclic is both, and
    // one-way is neither.
    p->cyclic = c.kind == Kind::Cyclic;
    p->isLoop = c.kind != Kind::OneWay;
    Frames(1);  // start and release; the first leg begins after the first wait
    // The platform starts at A, so that stop is entered by hand, and its time is the base for the
    // first interval.
    std::vector<int> stops{0};
    std::vector<float> stopTimes{engine::Time::GameTime()};
    Vec3 last = At(*p);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frames(1);
        const Vec3 now = At(*p);
        // Standing still is read as two frames with exactly equal positions. Each arrival is thus
        // noticed a frame late, which cancels out when two stop times are subtracted.
        if (now == last) {
            // Comparing with the last recorded stop keeps a wait that lasts many frames from being
            // entered more than once.
            for (int i = 0; i < 3; ++i)
                if (Vec3::Distance(now, points[static_cast<size_t>(i)]) < 1e-3f && stops.back() != i) {
                    stops.push_back(i);
                    stopTimes.push_back(engine::Time::GameTime());
                }
        }
        last = now;
    }
    // Must come before the resize: a list that is too short would be padded with zeros, which read
    // as stops at A, and `stopTimes` would be indexed past its end.
    ASSERT_GE(stops.size(), c.stops.size());
    stops.resize(c.stops.size());
    EXPECT_EQ(stops, c.stops);
    for (size_t i = 1; i < c.stops.size(); ++i) {
        // From A to B the leg is 3 units, so the stops are 1 + 0.5 = 1.5 s apart. The cyclic way
        // back from C to A is about 4.24 units, which gives about 1.91 s.
        const float leg = Vec3::Distance(points[static_cast<size_t>(c.stops[i])], points[static_cast<size_t>(c.stops[i - 1])]);
        EXPECT_NEAR(stopTimes[i] - stopTimes[i - 1], leg / 3 + 0.5f, 2.5f * kDt) << "stop " << i;
    }
    // A one-way platform ends by marking itself finished and disabling itself; the looping kinds
    // must still be running.
    EXPECT_EQ(p->isFinishedWays(), c.kind == Kind::OneWay);
    EXPECT_EQ(p->Enabled(), c.kind != Kind::OneWay);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathKinds,
                         testing::Values(PathCase{Kind::PingPong, 0, {0, 1, 2, 1, 0, 1, 2}},
                                         PathCase{Kind::PingPong, 2, {0, 1, 2, 1, 0, 1, 2}},
                                         PathCase{Kind::Cyclic, 0, {0, 1, 2, 0, 1, 2}},
                                         PathCase{Kind::Cyclic, 2, {0, 1, 2, 0, 1, 2}},
                                         PathCase{Kind::OneWay, 0, {0, 1, 2}},
                                         PathCase{Kind::OneWay, 2, {0, 1, 2}}),
                         [](const testing::TestParamInfo<PathCase>& info) {
                             // The printed form doubles as the test name, which may hold only
                             // letters, digits and underscores. Easing amounts that print with a
                             // decimal point would not fit.
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

TEST(Easing, LinearAtZeroAndSlowAtTheEndsAbove) {
    for (float x : {0.f, 0.25f, 0.5f, 1.f}) EXPECT_NEAR(waypoint_path::Ease(x, 0), x, 1e-6f);
    EXPECT_NEAR(waypoint_path::Ease(0.5f, 2), 0.5f, 1e-6f);
    // An amount of 1 squares both parts: 0.25² / (0.25² + 0.75²) = 0.1, well behind the linear
    // 0.25. At the midpoint both parts are equal, so any amount gives 0.5.
    EXPECT_NEAR(waypoint_path::Ease(0.25f, 1), 0.0625f / (0.0625f + 0.5625f), 1e-6f);
}

TEST_F(PlatformWorld, APingPongTurnFlipsTheFacingAndWaitsForTheLookAgain) {
    PlatformControllerNEW* p = Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}});
    p->lookAtNextPoint = true;
    p->lookAtOffset = 90;
    Seconds(0.5f);
    // Halfway along the first leg the heading is 0 (right), so the offset alone shows.
    EXPECT_NEAR(p->GetTransform().EulerAngles().z, 90, 1e-2f);
    while (!p->isReverseMoving) Frames(1);
    // The turn itself sets the hold, and it must have cleared by itself 0.15 s later.
    EXPECT_TRUE(p->lookTempStop);
    Seconds(0.15f);
    EXPECT_FALSE(p->lookTempStop);
    Seconds(0.2f);
    // Heading left (180) plus the half turn of the way back plus the offset.
    EXPECT_NEAR(std::fmod(p->GetTransform().EulerAngles().z, 360.f), 90, 1e-2f);
}

TEST_F(PlatformWorld, AReleasedPlatformStartsAfterItsDelayAndItsWait) {
    PlatformControllerNEW* p = Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}});
    p->delayStart = 2;
    p->waitTime = 1;
    // Delay and wait add up to 3 s; they do not run side by side. The checks fall just before and
    // just after that moment.
    Seconds(2.95f);
    EXPECT_EQ(At(*p).x, 0);
    Seconds(0.1f);
    EXPECT_GT(At(*p).x, 0);
}

TEST_F(PlatformWorld, ARiderOnlyPlatformHoldsMidLegUntilSomeoneStandsOnIt) {
    Controller2D* rider = Actor({0, 0.75f});
    PlatformControllerNEW* p = Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}});
    p->moveWhenPlayer = true;
    Seconds(0.5f);
    const float mid = At(*p).x;
    EXPECT_GT(mid, 1);
    // Set through the transform rather than `Move`, so no collision can stop the rider on its way
    // off or back on.
    rider->GetTransform().SetPosition({10, 10, 0});  // steps off
    Seconds(0.5f);
    EXPECT_EQ(At(*p).x, mid);
    // Progress along the leg is kept while the platform holds, so it can go on from `mid` rather
    // than start the leg again.
    EXPECT_EQ(p->percentBetweenWaypoints, p->oldPercent);
    rider->GetTransform().SetPosition({mid, 0.75f, 0});  // steps back on
    Frames(2);
    // Both frames count in full: the platform moves on the very first frame with the rider back,
    // with no new wait.
    EXPECT_NEAR(At(*p).x, mid + 2 * 3 * kDt, 1e-3f);
}

TEST_F(PlatformWorld, TheFlowFreezesAndReleasesAPlatform) {
    PlatformControllerNEW* p = Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}});
    Seconds(0.2f);
    // Stops the platform partway through a leg. The position must then stay exactly equal until
    // the matching release.
    p->IOnStopMovingOn();
    const float x = At(*p).x;
    Seconds(0.3f);
    EXPECT_EQ(At(*p).x, x);
    p->IOnStopMovingOff();
    Seconds(0.1f);
    EXPECT_GT(At(*p).x, x);
}

TEST_F(PlatformWorld, ALeverTogglesItsPlatformAndShowsOpenWhileItMoves) {
    PlatformControllerNEW* p = Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}});
    engine::Object* leverObject = world.CreateObject("Lever");
    // Keeps the lever asleep until `targetControl` is set, since waking is when it acts on its
    // platform.
    leverObject->SetActive(false);  // as a scene builds it: fields first, then its wake
    auto* lever = leverObject->AddComponent<PlatformControllerSwitcher>();
    lever->targetControl = p;
    leverObject->SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(At(*p).x, 0) << "the lever starts its platform stopped";
    // Each hit flips the state: the first starts the platform and the second stops it where it is.
    // No attacker is given, so the lever must work without one.
    lever->TakeDamage(10, {}, nullptr, {});
    Seconds(0.3f);
    const float x = At(*p).x;
    EXPECT_GT(x, 0);
    lever->TakeDamage(10, {}, nullptr, {});
    Seconds(0.3f);
    EXPECT_EQ(At(*p).x, x);
    p->IOnStopMovingOff();
    Seconds(0.1f);
    EXPECT_GT(At(*p).x, x) << "the flow's release also frees a switched platform";
}

TEST_F(PlatformWorld, APlainPlatformTurnsAtTheEndOfItsPath) {
    engine::Object* o = Box("Plain", {0, 0}, {3, 0.5f}, kPlatforms);
    auto* p = o->AddComponent<PlatformController>();
    p->localWaypoints = {{0, 0, 0}, {2, 0, 0}};
    p->speed = 2;
    p->waitTime = 0.5f;
    // The 2 unit leg takes 1 s, so 1.2 s falls inside the half second wait at the far end. The way
    // back runs from 1.5 s to 2.5 s, and the next check, at 2.6 s, falls inside the wait at the
    // start.
    Seconds(1.2f);
    EXPECT_NEAR(At(*p).x, 2, 1e-4f);
    Seconds(1.4f);
    EXPECT_NEAR(At(*p).x, 0, 1e-4f);
}

TEST_F(PlatformWorld, APathFollowerAddedAtRunTimeTravelsOnceAndRemovesItself) {
    engine::Object* saw = world.CreateObject("Saw");
    saw->GetTransform().SetPosition({1, 1, 0});
    auto* mover = saw->AddComponent<SimplePathedMoving>();
    // Waypoints are relative to the object, so from x = 1 the path ends at 3. After the 0.5 s
    // delay, 2 units at speed 4 take another 0.5 s.
    mover->Init(0.5f, 4, {{0, 0, 0}, {2, 0, 0}}, false);
    Seconds(0.45f);
    EXPECT_EQ(saw->GetTransform().Position().x, 1) << "still in its start delay";
    Seconds(1.5f);
    EXPECT_NEAR(saw->GetTransform().Position().x, 3, 1e-4f);
    // Only the component goes; the object stays at the end of its path, and the last check shows
    // that it does not set off again.
    EXPECT_EQ(saw->GetComponent<SimplePathedMoving>(), nullptr);
    Seconds(1);
    EXPECT_NEAR(saw->GetTransform().Position().x, 3, 1e-4f);
}

TEST_F(PlatformWorld, APathFollowerNotInUseRemovesItselfAndOneOnManualWaitsForPlay) {
    engine::Object* idle = world.CreateObject("Idle");
    // Cleared after the component is added but before the first frame, which is early enough for
    // it to take effect.
    idle->AddComponent<SimplePathedMoving>()->use = false;
    engine::Object* gate = world.CreateObject("Gate");
    auto* mover = gate->AddComponent<SimplePathedMoving>();
    mover->manualControl = true;
    mover->localWaypoints = {{0, 0, 0}, {0, 2, 0}};
    mover->speed = 4;
    Seconds(1);
    EXPECT_EQ(idle->GetComponent<SimplePathedMoving>(), nullptr);
    EXPECT_EQ(gate->GetTransform().Position().y, 0);
    // The whole second before this must not have moved the gate. From here 2 units at speed 4 need
    // 0.5 s, well within the time given.
    mover->Play();
    Seconds(0.8f);
    EXPECT_NEAR(gate->GetTransform().Position().y, 2, 1e-4f);
}

}  // namespace
