// Laser beams: the bouncing beam against mirror layouts, the straight beam and what stops it,
// and the hurt on every frame of contact.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "game/traps/TrapWorld.h"
#include "traps/LaserObstacle.h"

namespace {

using namespace trap_world;

constexpr float kTolerance = 1e-3f;
// The x and y share of one unit of length on a 45 degree line, about 0.707.
const float kDiagonal = std::sqrt(0.5f);

struct MirrorLayout {
    const char* name;
    /// Adds the mirrors (solid boxes on "Ground").
    std::function<void(TrapWorld&)> mirrors;
    Vec2 start;
    // A turn of -90 shoots to the right and one of -135 down to the right at 45 degrees.
    float beamAngle;  ///< Degrees of the start point's turn; 0 shoots straight up.
    // The budget for the whole beam, shared by its segments, not a length for each of them.
    float length;
    std::vector<Vec2> points;  ///< The beam, start included.
    std::vector<bool> effectsShown;  ///< Per contact effect, after the frame.
};

std::ostream& operator<<(std::ostream& out, const MirrorLayout& c) { return out << c.name; }

class LaserWorld : public TrapWorld {
public:
    using TrapWorld::Block;

    // Hands the laser back still asleep, so that the caller can set laserLength or numberReflect
    // first and must then activate it, or no beam appears. Reflect tests leave `end` at its
    // default, since the start's turn gives the direction there.
    LaserObstacle& Laser(LaserObstacle::Type type, Vec2 start, float angle, Vec2 end = {}) {
        engine::Object* from = world.CreateObject("Start");
        from->GetTransform().SetPosition({start.x, start.y, 0});
        from->GetTransform().SetEulerAngles({0, 0, angle});
        engine::Object* to = world.CreateObject("End");
        to->GetTransform().SetPosition({end.x, end.y, 0});
        engine::Object* fx = world.CreateTemplate("Spark");
        engine::Object* o = world.CreateObject("Laser");
        o->SetActive(false);
        auto* laser = o->AddComponent<LaserObstacle>();
        laser->type = type;
        laser->startPoint = &from->GetTransform();
        laser->endPoint = &to->GetTransform();
        laser->laserContactFX = fx;
        laser->reflectLayer = Mask({kGround, kPlayer});
        laser->drawLine = true;
        laser->damage = 25;
        return *laser;
    }

    // A copy, so a beam kept by a test stays as it was when later frames redraw the line.
    static std::vector<Vec3> Beam(const LaserObstacle& laser) { return laser.lineRen->positions; }
};

// The table lists the beam without its start; put it in front.
std::vector<Vec2> WithStart(Vec2 start, std::vector<Vec2> points) {
    points.insert(points.begin(), start);
    return points;
}

class MirrorTable : public LaserWorld, public testing::WithParamInterface<MirrorLayout> {};

TEST_P(MirrorTable, BeamBouncesWhereTheMirrorsSendIt) {
    const MirrorLayout& c = GetParam();
    c.mirrors(*this);
    LaserObstacle& laser = Laser(LaserObstacle::Type::Reflect, c.start, c.beamAngle);
    laser.laserLength = c.length;
    laser.numberReflect = 3;
    laser.GetObject().SetActive(true);
    // The second frame must replace the first one's points; if it added to them, the size check
    // below would fail.
    Frames(2);

    const std::vector<Vec3> beam = Beam(laser);
    const std::vector<Vec2> expected = WithStart(c.start, c.points);
    // Has to hold before the loop, which reads both lists with the same index.
    ASSERT_EQ(beam.size(), expected.size());
    for (size_t i = 0; i < beam.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        ASSERT_TRUE(std::isfinite(beam[i].x) && std::isfinite(beam[i].y));
        EXPECT_NEAR(beam[i].x, expected[i].x, kTolerance);
        EXPECT_NEAR(beam[i].y, expected[i].y, kTolerance);
    }
    // One effect for each of the three allowed contacts, present even when the beam hits nothing;
    // the unused ones are only hidden.
    ASSERT_EQ(laser.contactFXList.size(), 3u);
    for (size_t i = 0; i < c.effectsShown.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "contact effect " << i);
        ASSERT_TRUE(laser.contactFXList[i]);
        EXPECT_EQ(laser.contactFXList[i]->ActiveSelf(), c.effectsShown[i]);
        if (c.effectsShown[i]) {
            // The table leaves out the start, so its point i is the beam's point i + 1 and the
            // place of contact i.
            EXPECT_NEAR(At(*laser.contactFXList[i]).x, c.points[i].x, kTolerance);
            EXPECT_NEAR(At(*laser.contactFXList[i]).y, c.points[i].y, kTolerance);
        }
    }
    EXPECT_TRUE(laser.GetObject().GetComponent<engine::LineRenderer>()->Enabled());
}

// After a bounce the next cast starts 0.1 past the surface, so a free end lies 0.1 farther out
// than the remaining length alone would put it.
const float kGap = LaserObstacle::kReflectGap;

// In the one-mirror row the floor's top is at -2, so the beam hits (2, -2) after 2.83 units. The
// remaining 7.17 plus the gap of 0.1 make 7.27, and 7.27 * 0.707 = 5.14 leads to (7.14, 3.14). The
// corridor beam zigzags between -1 and 1 and ends at its third contact with only about 7.1 of its
// 30 units used. The mirror met head-on has its face at 4: one unit is left, which runs back from
// 3.9 to 2.9. The parallel wall ends 0.05 below the beam.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MirrorTable,
    testing::Values(
        MirrorLayout{"NoMirror", [](TrapWorld&) {}, {0, 0}, -90, 10, {{10, 0}}, {false, false, false}},
        MirrorLayout{"OneMirrorThenOpenAir",
                     [](TrapWorld& w) { static_cast<LaserWorld&>(w).Block("Floor", {0, -3}, {20, 2}); },
                     {0, 0},
                     -135,
                     10,
                     {{2, -2},
                      {2 + kDiagonal * (10 - 2 * std::sqrt(2.f) + kGap), -2 + kDiagonal * (10 - 2 * std::sqrt(2.f) + kGap)}},
                     {true, false, false}},
        MirrorLayout{"CorridorStopsAfterThreeSegments",
                     [](TrapWorld& w) {
                         // The cast holds because the test passes its own fixture, which derives
                         // from LaserWorld; it is needed because LaserWorld is where Block becomes
                         // public.
                         auto& t = static_cast<LaserWorld&>(w);
                         t.Block("Floor", {5, -2}, {30, 2});
                         t.Block("Ceiling", {5, 2}, {30, 2});
                     },
                     {0, 0},
                     -135,
                     30,
                     {{1, -1}, {3, 1}, {5, -1}},
                     {true, true, true}},
        MirrorLayout{"LengthRunsOutInsideAMirror",
                     [](TrapWorld& w) { static_cast<LaserWorld&>(w).Block("Mirror", {5, 0}, {2, 2}); },
                     {0, 0},
                     -90,
                     5,
                     {{4, 0}, {4 - kGap - 1, 0}},
                     {true, false, false}},
        MirrorLayout{"StartsInsideAMirror",
                     [](TrapWorld& w) { static_cast<LaserWorld&>(w).Block("Mirror", {0, 0}, {2, 2}); },
                     {0, 0},
                     -90,
                     10,
                     {{0, 0}},
                     {true, false, false}},
        MirrorLayout{"ParallelToAWall",
                     [](TrapWorld& w) { static_cast<LaserWorld&>(w).Block("Wall", {5, -1.05f}, {20, 2}); },
                     {-5, 0},
                     -90,
                     12,
                     {{7, 0}},
                     {false, false, false}}),
    [](const testing::TestParamInfo<MirrorLayout>& info) { return std::string(info.param.name); });

TEST_F(LaserWorld, FreeEndAfterABounceHidesItsEffectAndAHitShowsItAgain) {
    engine::Object* mirror = Block("Mirror", {5, 0}, {1, 4});
    LaserObstacle& laser = Laser(LaserObstacle::Type::Reflect, {0, 0}, -90);
    laser.laserLength = 20;
    laser.GetObject().SetActive(true);
    Frames(1);
    ASSERT_TRUE(laser.contactFXList[0]->ActiveSelf());
    // The mirror's near face is now at 49.5, far beyond the beam's 20 units.
    mirror->GetTransform().SetPosition({50, 0, 0});
    Frames(1);
    EXPECT_FALSE(laser.contactFXList[0]->ActiveSelf()) << "nothing in the way: no spark";
    mirror->GetTransform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_TRUE(laser.contactFXList[0]->ActiveSelf()) << "the mirror is back, so is its spark";
    // Point 0 is the start, so point 1 is the first contact: the mirror's face at 5 - 0.5.
    EXPECT_NEAR(Beam(laser)[1].x, 4.5f, kTolerance);
}

TEST_F(LaserWorld, StraightBeamHurtsTheHeroOnEveryFrameOfContact) {
    StandInHero& standing = Hero({5, 0});
    // A turn of 0 would point up, yet the beam runs right to (10, 0): a Normal beam takes its
    // direction from the end point, not from the turn.
    LaserObstacle& laser = Laser(LaserObstacle::Type::Normal, {0, 0}, 0, {10, 0});
    laser.GetObject().SetActive(true);
    Frames(4);
    // One hit for each of the four frames, unlike the flame jet, which burns once per burst.
    ASSERT_EQ(standing.hits.size(), 4u);
    for (const Hit& hit : standing.hits) {
        EXPECT_EQ(hit.damage, 25);
        EXPECT_EQ(hit.force, Vec2(0, 0));
        EXPECT_EQ(hit.by, "Laser");
        EXPECT_NEAR(hit.point.x, 4.65f, kTolerance) << "the hero's near face";
    }
    ASSERT_EQ(Beam(laser).size(), 2u);
    EXPECT_NEAR(Beam(laser)[1].x, 4.65f, kTolerance);

    standing.GetTransform().SetPosition({5, 5, 0});
    Frames(3);
    EXPECT_EQ(standing.hits.size(), 4u) << "out of the beam, no more hurt";
    // The line has to grow back to its full length instead of keeping the last contact.
    EXPECT_NEAR(Beam(laser)[1].x, 10, kTolerance) << "nothing in the way: the beam reaches its end point";
}

TEST_F(LaserWorld, StraightBeamStopsAtWallsButShinesThroughTriggerZones) {
    Block("Checkpoint", {3, 0}, {1, 3}, 0, true);
    Block("Wall", {7, 0}, {1, 3});
    LaserObstacle& laser = Laser(LaserObstacle::Type::Normal, {0, 0}, 0, {10, 0});
    laser.GetObject().SetActive(true);
    Frames(1);
    ASSERT_EQ(Beam(laser).size(), 2u);
    // The wall's near face, 7 - 0.5; a beam stopped by the checkpoint would end at 2.5.
    EXPECT_NEAR(Beam(laser)[1].x, 6.5f, kTolerance);
}

TEST_F(LaserWorld, BouncingBeamHurtsTheHeroItReaches) {
    // The floor's top is at -2, so the beam falls 4 units from (-6, 2) to (-2, -2) and rises 4
    // again to (2, 2). Both legs together are about 11.3 units, well within the 30 allowed.
    StandInHero& standing = Hero({2, 2});
    Block("Floor", {0, -3}, {20, 2});
    // Down and to the right onto the floor, up and to the right again: the hero stands there.
    LaserObstacle& laser = Laser(LaserObstacle::Type::Reflect, {-6, 2}, -135);
    laser.laserLength = 30;
    laser.GetObject().SetActive(true);
    Frames(2);
    // The hurt comes once a frame on a bounced segment too.
    EXPECT_EQ(standing.hits.size(), 2u);
}

TEST_F(LaserWorld, BeamGrazingAWallFaceStaysFiniteAndOutOfTheWall) {
    // Its top lies exactly at the beam's height, from x = -5 to 15. Whether a cast along a face
    // counts as a hit can go either way, so the checks below accept 2 to 4 points and pin down
    // only what must hold in both cases.
    Block("Wall", {5, -1}, {20, 2});
    LaserObstacle& laser = Laser(LaserObstacle::Type::Reflect, {-8, 0}, -90);
    laser.laserLength = 20;
    laser.GetObject().SetActive(true);
    Frames(2);
    const std::vector<Vec3> beam = Beam(laser);
    ASSERT_GE(beam.size(), 2u);
    EXPECT_LE(beam.size(), 4u);
    for (const Vec3& p : beam) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GE(p.y, -kTolerance) << "a point inside the wall";
        // Adding 8 measures from the start at (-8, 0); a beam folded by bounces cannot end farther
        // from it than a straight one.
        EXPECT_LE(std::hypot(p.x + 8, p.y), 20 + kTolerance) << "longer than the laser";
    }
}

TEST_F(LaserWorld, MissingEndsAreReportedNotFollowed) {
    engine::Object* o = world.CreateObject("Broken Laser");
    o->SetActive(false);
    // Set while the object sleeps, because the value is checked when the laser starts up.
    o->AddComponent<LaserObstacle>()->numberReflect = 0;
    o->SetActive(true);
    // Running on must work with both ends null, and each of the three faults gets its own message:
    // reporting one may not hide the others.
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken Laser: LaserObstacle has no startPoint"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken Laser: a Normal LaserObstacle has no endPoint"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Broken Laser: LaserObstacle numberReflect 0 is below 1"));
}

}  // namespace
