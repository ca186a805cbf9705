// The ray-cast collision controller on small levels built in code, driven with fixed frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "physics/Controller2D.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// One frame lasts 1/60 s, so a speed of 6 becomes 0.1 units per Move; most worked distances in the
// tests follow from this step.
constexpr float kDt = 1 / 60.0f;
constexpr float kEps = 1e-4f;
// Used both as the layer of each placed object and, shifted to 1u << 8, as the actor's collision
// mask. The two uses must agree or the actor's rays meet nothing.
constexpr int kGroundLayer = 8;
const float kCos45 = std::cos(45 * 0.017453292f);

// A level of static boxes and polygons on one layer, and an actor on that same layer, so that
// every ray of the actor also meets its own box and must ignore it.
class Controller2DLevel : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test begins with an empty world.
    engine::World world;
    // Stays null until MakeActor or the test body sets it. Walk, Position and HitName dereference
    // it unchecked, so an actor must be made first.
    Controller2D* actor = nullptr;

    engine::Object* Place(const std::string& name, Vec2 at, const std::string& tag) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(kGroundLayer);
        o->SetTag(tag);
        o->GetTransform().SetPosition(at);
        return o;
    }
    // The position is the box's centre and the size is its full extent, so a surface lies half a
    // size away. The size is assigned before Refresh is called.
    engine::Object* Solid(const std::string& name, Vec2 centre, Vec2 size, const std::string& tag = "Untagged") {
        engine::Object* o = Place(name, centre, tag);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->Refresh();
        return o;
    }
    // The object sits at the origin, so the polygon's local points can be written directly as
    // world coordinates.
    engine::Object* Shape(const std::string& name, std::vector<Vec2> points) {
        engine::Object* o = Place(name, {0, 0}, "Untagged");
        auto* polygon = o->AddComponent<engine::PolygonCollider2D>();
        polygon->points = std::move(points);
        polygon->Refresh();
        return o;
    }
    /// A right triangle on y = 0 whose face rises to the right from `footX` at `angleDeg`.
    engine::Object* Ramp(float footX, float angleDeg, float run) {
        // The constant turns degrees into radians. A run of 8 at 45 degrees rises 8; a run of 1 at
        // 79 degrees rises about 5.14.
        float rise = run * std::tan(angleDeg * 0.017453292f);
        return Shape("Ramp", {{footX, 0}, {footX + run, 0}, {footX + run, rise}});
    }
    // Centre -0.5 with height 1 puts the top at y = 0, from x = -20 to 20. A unit actor centred at
    // y = 0.5 therefore starts exactly on it.
    engine::Object* Floor() { return Solid("Floor", {0, -0.5f}, {40, 1}); }

    /// Makes the actor before its first frame so the ray counts can still be set.
    Controller2D* MakeActor(Vec2 centre, Vec2 size = {1, 1}) {
        engine::Object* o = Place("Actor", centre, "Player");
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        actor = o->AddComponent<Controller2D>();
        // The mask is a bit set, hence the shift: layer 8 is bit 8, not the value 8.
        actor->collisionMask = {1u << kGroundLayer};
        return actor;
    }
    /// Makes the actor and runs its start.
    Controller2D* Actor(Vec2 centre, Vec2 size = {1, 1}) {
        MakeActor(centre, size);
        // The first Step runs the controller's start, which works out the ray spacing, so box size
        // and ray counts have to be set before it.
        world.Step(kDt);
        return actor;
    }
    /// Moves at `perSecond` for `frames` frames, one Move per frame.
    void Walk(Vec3 perSecond, int frames, Vec2 input = {0, 0}) {
        for (int i = 0; i < frames; ++i) {
            // Move takes a displacement, not a speed, hence the scaling. The Step after it
            // advances the world by one frame, which the timed platform drop relies on; tests that
            // call Move directly skip that.
            actor->Move(perSecond * kDt, input);
            world.Step(kDt);
        }
    }
    Vec3 Position() const { return actor->GetTransform().Position(); }
    // Needs an actor with a box collider; the test without one reads Position instead.
    engine::Bounds2D Box() const { return actor->boxcollider->Bounds(); }
    std::string HitName() const {
        // Get gives null when nothing was hit or the collider has since been destroyed; both read
        // as an empty name.
        const engine::Collider2D* c = actor->collisions.ClosestHit.collider.Get();
        return c ? c->GetObject().Name() : "";
    }
};

// --- Rays -----------------------------------------------------------------------------------

using Controller2DRays = Controller2DLevel;

// The skin is 0.015 per side, so 0.03 comes off each extent. Dividing by 3 means four rays per
// side by default. Horizontal rays are spread over the height, (2 - 0.03) / 3 = 0.657, and
// vertical ones over the width, 0.323.
TEST_F(Controller2DRays, StartSpreadsRaysOverTheBoxInsetBySkin) {
    Actor({0, 1}, {1, 2});
    EXPECT_NEAR(actor->horizontalRaySpacing, (2 - 0.03f) / 3, kEps);
    EXPECT_NEAR(actor->verticalRaySpacing, (1 - 0.03f) / 3, kEps);
    EXPECT_EQ(actor->collisions.faceDir, 1);
    // Recomputed by hand because no Move has run yet. The box spans (-0.5, 0) to (0.5, 2), and
    // each corner moves inwards by 0.015.
    actor->UpdateRaycastOrigins();
    EXPECT_NEAR(actor->raycastOrigins.bottomLeft.x, -0.485f, kEps);
    EXPECT_NEAR(actor->raycastOrigins.bottomLeft.y, 0.015f, kEps);
    EXPECT_NEAR(actor->raycastOrigins.topRight.x, 0.485f, kEps);
    EXPECT_NEAR(actor->raycastOrigins.topRight.y, 1.985f, kEps);
}

TEST_F(Controller2DRays, RayCountOfOneIsRaisedToTwoAndTheTopRayFindsAHeadHighLedge) {
    Floor();
    // The left face is at 1.05 - 0.5 = 0.55 and the ledge spans y 0.8 to 1. The bottom ray at
    // 0.015 misses it; only the top ray at 0.985 can hit.
    Solid("Ledge", {1.05f, 0.9f}, {1, 0.2f});  // spans only the top fifth of the actor, 0.05 ahead
    // MakeActor rather than Actor, since the counts must be changed before the start raises them
    // to the minimum.
    MakeActor({0, 0.5f});
    actor->horizontalRayCount = 1;
    actor->verticalRayCount = 1;
    world.Step(kDt);
    EXPECT_EQ(actor->horizontalRayCount, 2);
    EXPECT_EQ(actor->verticalRayCount, 2);
    EXPECT_NEAR(actor->horizontalRaySpacing, 1 - 0.03f, kEps);

    // Even a zero displacement probes the facing side, which is the right by default.
    actor->Move({0, 0, 0});
    EXPECT_TRUE(actor->collisions.right);
    EXPECT_EQ(HitName(), "Ledge");
}

// --- Walls ----------------------------------------------------------------------------------

struct ProbeCase {
    const char* name;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case name instead
    // of the raw bytes.
    friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }
    float gap;        // between the actor and the box beside it
    bool boxOnRight;  // else on the left
    bool faceLeft;    // the actor turns left with a tiny step first
    const char* tag;
    // The expected collision flags after the single Move.
    bool left, right;
};

class Controller2DWallProbe : public Controller2DLevel, public testing::WithParamInterface<ProbeCase> {};

TEST_P(Controller2DWallProbe, AtRestTheFacingSideIsProbed) {
    const ProbeCase& c = GetParam();
    Floor();
    float side = c.boxOnRight ? 1.f : -1.f;
    // Two half widths of 0.5 plus the gap give the centre distance: a gap of 0.05 puts the wall's
    // face at 0.55, against the actor's side at 0.5.
    Solid("Wall", {side * (1 + c.gap), 1.5f}, {1, 3}, c.tag);
    Actor({0, 0.5f});

    // The small downward part is what makes the floor register as below. The -0.001 turns the
    // actor left, and as the wall there blocks that step, x is still expected to be exactly 0.
    actor->Move({c.faceLeft ? -0.001f : 0.f, -0.01f, 0});
    EXPECT_EQ(actor->collisions.left, c.left);
    EXPECT_EQ(actor->collisions.right, c.right);
    EXPECT_TRUE(actor->collisions.below);
    EXPECT_EQ(Position().x, 0) << "a probe at rest never moves the actor sideways";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Controller2DWallProbe,
    testing::Values(ProbeCase{"WallAheadRight", 0.05f, true, false, "Untagged", false, true},
                    ProbeCase{"WallAheadLeft", 0.05f, false, true, "Untagged", true, false},
                    ProbeCase{"WallBehind", 0.05f, false, false, "Untagged", false, false},
                    ProbeCase{"WallBeyondProbe", 0.1f, true, false, "Untagged", false, false},
                    ProbeCase{"OneWayPlatformAhead", 0.05f, true, false, "Through", false, false}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

using Controller2DWalls = Controller2DLevel;

// A blocked step is dropped whole instead of being shortened to touch the wall. The actor's side
// starts at 0.5, 2.52 from the face; 30 free steps of 0.0833 cover 2.5 and leave a gap of 0.02.
TEST_F(Controller2DWalls, WalkingIntoAWallStopsShortByUpToOneStep) {
    Floor();
    Solid("Wall", {3.52f, 1.5f}, {1, 3});  // face at x = 3.02
    Actor({0, 0.5f});
    Walk({5, -1, 0}, 40);
    float gap = 3.02f - Box().max.x;
    EXPECT_TRUE(actor->collisions.right);
    EXPECT_GT(gap, 0) << "the actor never touches the wall";
    EXPECT_LE(gap, 5 * kDt + kEps);

    float x = Position().x;
    Walk({5, -1, 0}, 5);
    // Compared exactly: continued pushing must not creep towards the wall, not even by a rounding
    // error.
    EXPECT_EQ(Position().x, x);
}

// --- Slopes ---------------------------------------------------------------------------------

using Controller2DSlopes = Controller2DLevel;

TEST_F(Controller2DSlopes, A45DegreeRampAtSpeed5RisesAlongTheRamp) {
    Floor();
    Ramp(1, 45, 8);
    Actor({0, 0.5f});
    Walk({5, -0.1f, 0}, 30);  // well onto the ramp
    // Guards the measurement below: the single step only means something once the actor is on the
    // face.
    ASSERT_GT(Box().min.y, 0.5f);

    Vec3 before = Position();
    actor->Move(Vec3{5, -0.1f, 0} * kDt);
    Vec3 step = Position() - before;
    EXPECT_NEAR(step.x, kCos45 * 5 * kDt, kEps);
    EXPECT_NEAR(step.y, kCos45 * 5 * kDt, kEps);
    EXPECT_TRUE(actor->collisions.below);
    EXPECT_TRUE(actor->collisions.climbingSlope);
    EXPECT_NEAR(actor->collisions.slopeAngle, 45, 1e-3f);
}

struct SteepCase {
    float angle;
    bool climbs;
    friend void PrintTo(const SteepCase& c, std::ostream* os) { *os << c.angle << " degrees"; }
};

class Controller2DSteepSlope : public Controller2DLevel, public testing::WithParamInterface<SteepCase> {};

// The climbing limit lies between 79 and 81 degrees. The foot is 0.5 ahead, about 6 frames, and
// the remaining 24 rise at most 0.082 each, about 2 in all. That is below the 79-degree ramp's top
// at 5.14, so the actor is still climbing at the last frame.
TEST_P(Controller2DSteepSlope, SteeperThanMaxClimbAngleIsAWall) {
    Floor();
    Ramp(1, GetParam().angle, 1);
    Actor({0, 0.5f});
    Walk({5, -1, 0}, 30);
    EXPECT_EQ(actor->collisions.right, !GetParam().climbs);
    EXPECT_EQ(actor->collisions.climbingSlope, GetParam().climbs);
    if (GetParam().climbs)
        EXPECT_GT(Box().min.y, 0.5f);
    else
        EXPECT_NEAR(Box().min.y, 0, kEps);
}

INSTANTIATE_TEST_SUITE_P(Angles, Controller2DSteepSlope, testing::Values(SteepCase{79, true}, SteepCase{81, false}),
                         [](const testing::TestParamInfo<SteepCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // angle is cut to an integer. Two angles sharing an integer part
                             // would clash.
                             return "Degrees" + std::to_string(static_cast<int>(info.param.angle));
                         });

struct DescendCase {
    const char* name;
    friend void PrintTo(const DescendCase& c, std::ostream* os) { *os << c.name; }
    bool handlePhysic;
    int ramps;  // a second ramp in the same place doubles every hit
};

class Controller2DDescend : public Controller2DLevel, public testing::WithParamInterface<DescendCase> {};

// A 45-degree face falling right from (1, 3) to (4, 0); the actor's rear corner sits just above it.
TEST_P(Controller2DDescend, WalkingDownARampFollowsIt) {
    // The face follows y = 4 - x, so the unit box centred at (2.5, 2.5) has its rear bottom corner
    // at (2, 2).
    for (int i = 0; i < GetParam().ramps; ++i) Shape("Ramp", {{1, 0}, {1, 3}, {4, 0}});
    Actor({2.5f, 2.5f});
    actor->HandlePhysic = GetParam().handlePhysic;

    Vec3 before = Position();
    actor->Move({0.1f, -0.01f, 0});
    Vec3 step = Position() - before;
    EXPECT_NEAR(step.x, kCos45 * 0.1f, kEps);
    // Unlike a climb, the descent is added to the requested fall: -0.01 - 0.0707 = -0.0807.
    EXPECT_NEAR(step.y, -0.01f - kCos45 * 0.1f, kEps);
    EXPECT_TRUE(actor->collisions.descendingSlope);
    EXPECT_TRUE(actor->collisions.below);
    EXPECT_NEAR(actor->collisions.slopeAngle, 45, 1e-3f);
}

// Following a slope down must work with HandlePhysic off too, and two coincident ramps must not
// apply the descent twice.
INSTANTIATE_TEST_SUITE_P(Cases, Controller2DDescend,
                         testing::Values(DescendCase{"Colliding", true, 1}, DescendCase{"HandlePhysicOff", false, 1},
                                         DescendCase{"TwoCoincidentRamps", true, 2}),
                         [](const testing::TestParamInfo<DescendCase>& info) { return std::string(info.param.name); });

// --- One-way platforms ----------------------------------------------------------------------

using Controller2DOneWay = Controller2DLevel;

// Thirty frames of 8/60 raise the bottom from 0 to 4, passing the platform at 1.9 to 2.1. Moving
// one frame per Walk lets each frame be checked, since a later Move could clear a brief hit from
// above.
TEST_F(Controller2DOneWay, JumpsUpThroughAndLandsOnTop) {
    Floor();
    Solid("Platform", {0, 2}, {4, 0.2f}, "Through");  // top at 2.1
    Actor({0, 0.5f});
    for (int i = 0; i < 30; ++i) {
        Walk({0, 8, 0}, 1);
        ASSERT_FALSE(actor->collisions.above) << "frame " << i;
    }
    EXPECT_NEAR(Box().min.y, 4, 1e-3f);

    // The fall of 1.9 takes about 15 frames of 0.133, so the last frames also show that the
    // platform keeps holding the actor.
    Walk({0, -8, 0}, 30);
    EXPECT_NEAR(Box().min.y, 2.1f, kEps);
    EXPECT_TRUE(actor->collisions.below);
    EXPECT_EQ(HitName(), "Platform");
}

TEST_F(Controller2DOneWay, HoldingDownDropsThroughOntoSolidGround) {
    Floor();
    Solid("Platform", {0, 2}, {4, 0.2f}, "Through");
    // A centre at 2.6 puts the bottom at 2.1, exactly on the platform's top.
    Actor({0, 2.6f});
    Walk({0, -6, 0}, 1);
    ASSERT_NEAR(Box().min.y, 2.1f, kEps) << "without down held the platform holds";

    Walk({0, -6, 0}, 1, {0, -1});
    EXPECT_TRUE(actor->collisions.fallingThroughPlatform);
    // At 0.1 per frame the fall of 2.1 takes 21 frames, so 40 are enough to land and to outlast
    // the drop. Down stays held, yet the flag must still clear and the untagged floor must still
    // stop the actor.
    Walk({0, -6, 0}, 40, {0, -1});
    EXPECT_NEAR(Box().min.y, 0, kEps);
    EXPECT_TRUE(actor->collisions.below);
    EXPECT_EQ(HitName(), "Floor");
    EXPECT_FALSE(actor->collisions.fallingThroughPlatform) << "the drop ends 0.1 s after it starts";
}

struct DropCase {
    const char* name;
    float lowerGap;  // from the upper platform's top down to the lower one's
    float landsAt;   // the actor's bottom once settled
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class Controller2DDropTiming : public Controller2DLevel, public testing::WithParamInterface<DropCase> {};

// Down is held for one frame only: every one-way platform met within the next 0.1 s is passed.
TEST_P(Controller2DDropTiming, OneDropLastsATenthOfASecond) {
    Floor();
    Solid("Upper", {0, 4}, {4, 0.2f}, "Through");  // top at 4.1
    // The lower top is 4.1 minus the gap. At 0.1 per frame a gap of 0.3 is covered in 3 frames,
    // 0.05 s, inside the drop; a gap of 1.5 takes 15 frames, 0.25 s, so that platform catches the
    // actor.
    Solid("Lower", {0, 4 - GetParam().lowerGap}, {4, 0.2f}, "Through");
    Actor({0, 4.6f});
    Walk({0, -6, 0}, 1, {0, -1});
    // Down is released here. Sixty frames cover up to 6 units, enough to reach the ground from
    // 4.1.
    Walk({0, -6, 0}, 60);
    EXPECT_NEAR(Box().min.y, GetParam().landsAt, kEps);
}

INSTANTIATE_TEST_SUITE_P(Gaps, Controller2DDropTiming,
                         testing::Values(DropCase{"LowerWithinTheDrop", 0.3f, 0},
                                         DropCase{"LowerAfterTheDrop", 1.5f, 4.1f - 1.5f}),
                         [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// --- Overlapping geometry -------------------------------------------------------------------

struct OverlapCase {
    const char* name;
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
    Vec2 farCentre, farSize;    // made first
    Vec2 nearCentre, nearSize;  // overlaps the far one, its face nearer the actor
    Vec2 actorCentre;
    Vec3 velocity;
    Vec2 expectedStep;
};

class Controller2DOverlap : public Controller2DLevel, public testing::WithParamInterface<OverlapCase> {};

// Hits come nearest first; the nearest blocking face must decide, or the actor sinks into it.
TEST_P(Controller2DOverlap, TheNearestBlockingFaceStopsTheActor) {
    const OverlapCase& c = GetParam();
    // The far box is made first, so taking hits in creation order would pick the wrong one.
    Solid("Far", c.farCentre, c.farSize);
    Solid("Near", c.nearCentre, c.nearSize);
    Actor(c.actorCentre);
    // The velocity is a whole displacement, not scaled by the frame time, and is long enough to
    // reach both faces in one Move.
    actor->Move(c.velocity);
    Vec3 step = Position() - Vec3(c.actorCentre);
    EXPECT_NEAR(step.x, c.expectedStep.x, kEps);
    EXPECT_NEAR(step.y, c.expectedStep.y, kEps);
    EXPECT_EQ(HitName(), "Near");
}

// Taking the far face would move the actor -0.5 instead of -0.2 in the floor case and 1.0 instead
// of 0.7 in the ceiling case. In the wall case either face blocks the step completely, so only the
// hit's name tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Faces, Controller2DOverlap,
    testing::Values(
        // A crate sunk into the ground: top at 0.3 over ground at 0; the actor falls from 0.5.
        OverlapCase{"Floor", {0, -0.5f}, {40, 1}, {0, 0}, {3, 0.6f}, {0, 1}, {0, -1, 0}, {0, -0.2f}},
        // A beam under a ceiling slab: 1.7 and 2.0; the actor's top is at 1.
        OverlapCase{"Ceiling", {0, 2.5f}, {3, 1}, {0, 2}, {3, 0.6f}, {0, 0.5f}, {0, 1, 0}, {0, 0.7f}},
        // A board on a wall: faces at 0.55 and 0.6; the actor's right side is at 0.5.
        OverlapCase{"Wall", {1.1f, 1.5f}, {1, 3}, {0.75f, 1.5f}, {0.4f, 3}, {0, 0.5f}, {0.2f, 0, 0}, {0, 0}}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// --- Contacts and probes --------------------------------------------------------------------

struct LedgeCase {
    const char* name;
    friend void PrintTo(const LedgeCase& c, std::ostream* os) { *os << c.name; }
    bool facingRight;
    // Zero is the marker for no lower floor, so a lower floor with its top at exactly 0 cannot be
    // expressed.
    float lowerGround;  // top of a lower floor beyond the ledge; 0 for none
    bool grounded;
};

class Controller2DGroundAhead : public Controller2DLevel, public testing::WithParamInterface<LedgeCase> {};

// The actor overhangs a ledge at x = 0.3 by 0.2 on its right.
TEST_P(Controller2DGroundAhead, ProbesBelowTheFrontCorner) {
    const LedgeCase& c = GetParam();
    // The right edge is at -9.85 + 10.15 = 0.3, while the actor's right side is at 0.5.
    Solid("Floor", {-9.85f, -0.5f}, {20.3f, 1});
    if (c.lowerGround != 0) Solid("Lower", {10.3f, c.lowerGround - 0.5f}, {20, 1});
    Actor({0, 0.5f});
    actor->Move({0, -0.01f, 0});
    EXPECT_EQ(actor->isGrounedAhead(c.facingRight), c.grounded);
}

// The downward probe reaches a step 0.3 below but not one 0.4 below.
INSTANTIATE_TEST_SUITE_P(Ledges, Controller2DGroundAhead,
                         testing::Values(LedgeCase{"OverTheDrop", true, 0, false},
                                         LedgeCase{"OverTheFloor", false, 0, true},
                                         LedgeCase{"StepWithinReach", true, -0.3f, true},
                                         LedgeCase{"StepBeyondReach", true, -0.4f, false}),
                         [](const testing::TestParamInfo<LedgeCase>& info) { return std::string(info.param.name); });

using Controller2DContacts = Controller2DLevel;

// With HandlePhysic off the floor neither stops the actor nor sets below: 30 frames of 0.1 carry
// the bottom to -3. The looser tolerance allows for rounding summed over the frames.
TEST_F(Controller2DContacts, HandlePhysicOffFallsThroughTheFloor) {
    Floor();
    Actor({0, 0.5f});
    actor->HandlePhysic = false;
    Walk({0, -6, 0}, 30);
    EXPECT_NEAR(Box().min.y, -3, 1e-3f);
    EXPECT_FALSE(actor->collisions.below);
}

TEST_F(Controller2DContacts, ACarriedActorIsGroundedInTheAir) {
    Actor({0, 5});
    // The second argument marks the actor as carried, which sets below with no ground under it.
    // The flag lasts for that Move only, as the next plain Move clears it.
    actor->Move({0.1f, 0, 0}, true);
    EXPECT_TRUE(actor->collisions.below);
    actor->Move({0.1f, 0, 0});
    EXPECT_FALSE(actor->collisions.below);
}

TEST_F(Controller2DContacts, TheLastHitReadsEmptyOnceItsColliderIsDestroyed) {
    engine::Object* crate = Solid("Crate", {0, -0.5f}, {3, 1});
    Actor({0, 0.5f});
    actor->Move({0, -0.01f, 0});
    ASSERT_EQ(HitName(), "Crate");
    // The actor makes no further Move, so the stored hit itself must turn empty when its collider
    // goes, rather than be overwritten by a newer one.
    world.Destroy(crate);
    world.Step(kDt);
    EXPECT_FALSE(actor->collisions.ClosestHit);
    EXPECT_EQ(actor->collisions.ClosestHit.collider.Get(), nullptr);
}

TEST_F(Controller2DContacts, WithoutABoxColliderItLogsAndMovesUnclipped) {
    // Created before the Step, because the error is logged while the controller starts.
    testing_support::LogCapture log;
    Floor();
    // Built by hand since MakeActor would add the box collider.
    engine::Object* o = Place("Ghost", {0, 0.5f}, "Untagged");
    actor = o->AddComponent<Controller2D>();
    actor->collisionMask = {1u << kGroundLayer};
    world.Step(kDt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ghost: RaycastController has no BoxCollider2D"));

    actor->Move({0.5f, -1, 0});
    EXPECT_NEAR(Position().x, 0.5f, kEps);
    // From 0.5 down by 1 to -0.5, straight through the floor's top at 0. Without a box the
    // displacement is applied in full, and the ledge probe below answers false.
    EXPECT_NEAR(Position().y, -0.5f, kEps);
    EXPECT_FALSE(actor->isGrounedAhead(true));
}

}  // namespace
