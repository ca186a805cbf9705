// Teleporter pads: the pad at position1 sends the hero to position2, any other pad to position1,
// never while the hero is not playing, and never into solid ground.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics2D.h"
#include "triggers/Teleport.h"
#include "triggers/TeleportPoint.h"
#include "game/triggers/TriggerWorld.h"

namespace {

using namespace trigger_test;

class TeleportLevel : public TriggerWorld {
protected:
    // Pads at (0, 0) and (10, 0); the hero waits at (-6, 0).
    void Place(Vec2 second = {10, 0}) {
        pair = world.CreateObject("Teleport")->AddComponent<Teleport>();
        pad1 = Pad("Pad1", {0, 0});
        pad2 = Pad("Pad2", second);
        pair->position1 = &pad1->GetTransform();
        pair->position2 = &pad2->GetTransform();
        Build({-6, 0});
    }
    engine::Object* Pad(const std::string& name, Vec2 at) {
        engine::Object* o = Area(name, at, {1, 1});
        o->AddComponent<TeleportPoint>()->Teleport = pair;
        return o;
    }
    // Touches the pad at `at` and waits for the whole transit.
    void Touch(Vec2 at) {
        MoveHero(at, 2);
        Seconds(pair->teleportTimer + 1);
    }
    bool InsideGround() {
        const engine::Bounds2D b = hero->GetComponent<engine::BoxCollider2D>()->Bounds();
        return world.GetSystem<engine::Physics2D>()
            .OverlapBox(b.Center(), b.Size() - Vec2{0.04f, 0.04f}, 0, {game->groundLayer, false})
            .collider;
    }

    Teleport* pair = nullptr;
    engine::Object* pad1 = nullptr;
    engine::Object* pad2 = nullptr;
};

TEST_F(TeleportLevel, TheFirstPadLeadsToTheSecondAndTheSecondBack) {
    Place();
    Touch({0, 0});
    EXPECT_EQ(HeroAt(), (Vec2{10, 0})) << "arriving on the second pad does not send the hero back";
    EXPECT_TRUE(hero->isPlaying);
    MoveHero({-6, 0});
    Touch({10, 0});
    EXPECT_EQ(HeroAt(), (Vec2{0, 0}));
}

TEST_F(TeleportLevel, APadAwayFromBothPointsLeadsToTheFirst) {
    Place();
    Pad("Stray", {20, 0});
    Touch({20, 0});
    EXPECT_EQ(HeroAt(), (Vec2{0, 0}));
}

TEST_F(TeleportLevel, AHeroThatIsNotPlayingIsIgnored) {
    Place();
    hero->isPlaying = false;
    Touch({0, 0});
    EXPECT_EQ(HeroAt(), (Vec2{0, 0}));
}

TEST_F(TeleportLevel, APairWithoutItsSecondPointIsReportedAndTheHeroStays) {
    Place();
    pair->position2 = nullptr;
    Touch({0, 0});
    EXPECT_EQ(HeroAt(), (Vec2{0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Teleport: Teleport has no position2; the hero stays"));
}

struct WallCase {
    const char* name;
    Vec2 wallAt, wallSize;
    bool arrives;     // teleported at all
    float liftAtMost;  // how far above the pad it may stand
};

class TeleportIntoAWall : public TeleportLevel, public testing::WithParamInterface<WallCase> {};

TEST_P(TeleportIntoAWall, NeverLeavesTheHeroInsideTheGround) {
    const WallCase& c = GetParam();
    Ground(c.wallAt, c.wallSize);
    Place();
    Touch({0, 0});
    EXPECT_FALSE(InsideGround()) << "hero at " << HeroAt().x << ", " << HeroAt().y;
    if (c.arrives) {
        EXPECT_FLOAT_EQ(HeroAt().x, 10);
        EXPECT_GE(HeroAt().y, 0);
        EXPECT_LE(HeroAt().y, c.liftAtMost);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Problems(log);
    } else {
        EXPECT_EQ(HeroAt(), (Vec2{0, 0})) << "refused: the hero stays on the pad it touched";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Teleport: no room for the hero at the exit pad Pad2"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeleportIntoAWall,
    testing::Values(WallCase{"ClearExit", {10, -3}, {4, 1}, true, 0},
                    // The exit pad sunk half a unit into the floor: the hero is lifted onto it.
                    WallCase{"ExitHalfInTheFloor", {10, -1.2f}, {4, 2}, true, 0.65f},
                    WallCase{"ExitInsideARock", {10, 0}, {4, 12}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
