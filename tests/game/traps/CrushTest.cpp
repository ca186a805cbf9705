// The hero's crush sensor: squeezed between solid ground and a moving crusher the hero dies;
// standing by walls, under ceilings or under a one-way plank it does not.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "game/traps/TrapWorld.h"
#include "level/PlatformControllerNEW.h"
#include "traps/SuffocationLogic.h"

namespace {

using namespace trap_world;

struct CrushCase {
    const char* name;
    /// Builds the level around a hero standing on a floor whose top is y = 0, hero centre (0, 0.7).
    std::function<void(class CrushWorld&)> build;
    // Must outlast the mover's travel: the longest way here, 3 units at 4 a second, takes 0.75 s.
    float seconds;
    bool dies;
};

// gtest prints the row through this operator when a case fails; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CrushCase& c) { return out << c.name; }

// Block is made public here because the lambdas in the table are not members of the fixture and
// could not call it otherwise.
class CrushWorld : public TrapWorld, public testing::WithParamInterface<CrushCase> {
public:
    using TrapWorld::Block;

    /// A mover of `size` at `centre` on `layer`, travelling through `local` at 4 units a second.
    engine::Object* Mover(Vec2 centre, Vec2 size, int layer, std::vector<Vec3> local, const char* tag = "Untagged") {
        engine::Object* o = Block("Crusher", centre, size, layer);
        o->SetTag(tag);
        auto* p = o->AddComponent<PlatformControllerNEW>();
        p->passengerMask = Mask({kPlayer});
        p->localWaypoints = std::move(local);
        p->speed = 4;
        p->waitTime = 0;
        p->isLoop = false;
        return o;
    }
};

TEST_P(CrushWorld, KillsOnlyWhenSqueezedIntoSolidGeometry) {
    const CrushCase& c = GetParam();
    Block("Floor", {0, -1}, {30, 2});
    // The hero starts 0.01 above the floor so that the two boxes do not overlap at the start;
    // gravity then sets it down.
    StandInHero& standing = Hero({0, 0.7f + 0.01f});
    standing.gravity = true;
    engine::Object* sensor = Block("Sensor", {0, 0.7f}, {0.3f, 0.3f}, kPlayer, true);
    sensor->GetTransform().SetParent(&standing.GetTransform(), true);
    // Added only after SetParent, because the sensor looks for its hero as soon as it is added:
    // the loose sensor below logs its warning without a single frame.
    sensor->AddComponent<SuffocationLogic>();
    c.build(*this);
    Seconds(c.seconds);
    // At least one kill is enough, since a squeeze lasting several frames may be reported more
    // than once; the other rows allow none at all.
    if (c.dies) EXPECT_GE(standing.kills, 1) << "the hero was squeezed and lived";
    else EXPECT_EQ(standing.kills, 0) << "the hero died without being squeezed";
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Must Die here"), c.dies);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrushWorld,
    testing::Values(
        CrushCase{"CrusherComesDownFromAbove",
                  [](CrushWorld& w) { w.Mover({0, 3}, {3, 1}, kGround, {{0, 0, 0}, {0, -2.6f, 0}}); }, 1.5f, true},
        CrushCase{"CrusherPushesFromTheSideIntoAWall",
                  [](CrushWorld& w) {
                      w.Block("Wall", {1.5f, 2}, {1, 4});
                      w.Mover({-2, 0.7f}, {1, 1.2f}, kGround, {{0, 0, 0}, {2.8f, 0, 0}});
                  },
                  1.5f, true},
        CrushCase{"OneWayPlankComesDown",
                  [](CrushWorld& w) { w.Mover({0, 3}, {3, 0.3f}, kPlatform, {{0, 0, 0}, {0, -3, 0}}, "Through"); },
                  1.5f, false},
        CrushCase{"CrusherStopsShortOfTheHero",
                  [](CrushWorld& w) { w.Mover({0, 4}, {3, 1}, kGround, {{0, 0, 0}, {0, -2, 0}}); }, 1.5f, false},
        CrushCase{"StandingAgainstAWallUnderALowCeiling",
                  [](CrushWorld& w) {
                      w.Block("Wall", {0.85f, 2}, {1, 4});
                      w.Block("Ceiling", {0, 1.91f}, {4, 1});
                  },
                  1.0f, false}),
    [](const testing::TestParamInfo<CrushCase>& info) { return std::string(info.param.name); });

TEST_F(TrapWorld, TriggerZonesOnTheCrushLayerNeitherKillNorCount) {
    StandInHero& h = Hero({0, 0.7f});
    engine::Object* sensor = Block("Sensor", {0, 0.7f}, {0.3f, 0.3f}, kPlayer, true);
    sensor->GetTransform().SetParent(&h.GetTransform(), true);
    sensor->AddComponent<SuffocationLogic>();
    Block("Field", {0, 0.7f}, {8, 8}, 2, true);
    // On the layer that kills when solid, and right around the sensor, so only its being a trigger
    // can spare the hero.
    Block("Odd Zone", {0, 0.7f}, {2, 2}, kGround, true);
    Frames(10);
    EXPECT_EQ(h.kills, 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Inside of something"));
}

TEST_F(TrapWorld, CrushSensorWithoutAHeroSaysSo) {
    engine::Object* o = world.CreateObject("Loose Sensor");
    o->AddComponent<SuffocationLogic>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Loose Sensor: SuffocationLogic has no hero to protect"));
}

}  // namespace
