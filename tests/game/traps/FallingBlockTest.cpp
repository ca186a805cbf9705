// Falling spiked blocks: what sets them off, the shake before the fall, riding one down,
// shattering on ground but not on another block, and coming back.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "game/traps/TrapWorld.h"
#include "traps/StandFallingSpikedObject.h"

namespace {

using namespace trap_world;

constexpr float kTolerance = 1e-3f;

class BlockWorld : public TrapWorld {
public:
    using TrapWorld::Block;

    /// A 2 x 1 block on "Platform" resting at `at`, falling at 8 after a 1 s shake.
    StandFallingSpikedObject& Spiked(Vec2 at, const char* name = "Spiked") {
        // The block sleeps while its fields are set, so that whatever it does on waking sees the
        // final values.
        engine::Object* o = Block(name, at, {2, 1}, kPlatform);
        o->SetActive(false);
        auto* b = o->AddComponent<StandFallingSpikedObject>();
        b->passengerMask = Mask({kPlayer});
        b->speed = 8;
        b->fallingDelay = 1;
        b->detectPlayerDistanceX = 1;
        b->detectPlayerDistanceY = 5;
        b->destroyFX = world.CreateTemplate("Rubble");
        o->SetActive(true);
        return *b;
    }
    int Rubble() const {
        int n = 0;
        // The comparison gives a bool, which adds 1 for an exact name match and 0 otherwise.
        for (engine::Object* o : world.AllObjects()) n += o->Name() == "Rubble";
        return n;
    }
};

struct TriggerCase {
    const char* name;
    Vec2 hero;
    bool heroFalls;  ///< The hero falls under gravity (to stand on the block).
    bool triggers;
};

std::ostream& operator<<(std::ostream& out, const TriggerCase& c) { return out << c.name; }

class TriggerTable : public BlockWorld, public testing::WithParamInterface<TriggerCase> {};

// The block rests at (0, 5), its top at 5.5; the floor's top is at 0.
TEST_P(TriggerTable, SetsOffOnlyWhenTheHeroStandsOnItOrPassesBelow) {
    const TriggerCase& c = GetParam();
    Block("Floor", {0, -1}, {40, 2});
    StandFallingSpikedObject& block = Spiked({0, 5});
    StandInHero& h = Hero(c.hero);
    h.gravity = c.heroFalls;
    // At 60 frames a second this is a third of a second: long enough for a falling hero to land,
    // and well inside the 1 s shake, so the check is about being set off, not about the fall.
    Frames(20);
    EXPECT_EQ(block.isWorked, c.triggers);
}

// With reaches of 1 sideways and 5 down, a hero at y = 0.7 is 4.3 below and in reach, while one at
// -0.5 is 5.5 below and out of it. A side distance of exactly 1 still counts. The edge row has its
// hero's centre at 1.2, outside the side reach, yet its box from 0.85 to 1.55 still rests on the
// block, which ends at 1: standing is judged by contact, not by the centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerTable,
    testing::Values(TriggerCase{"StandsOnTop", {0.5f, 6.5f}, true, true},
                    TriggerCase{"StandsOnTheEdge", {1.2f, 6.5f}, true, true},
                    TriggerCase{"PassesRightBelow", {0, 0.7f}, false, true},
                    TriggerCase{"BelowWithinTheSideReach", {1, 0.7f}, false, true},
                    TriggerCase{"BelowButTooFarToTheSide", {1.5f, 0.7f}, false, false},
                    TriggerCase{"FarBelow", {0, -0.5f}, false, false},
                    TriggerCase{"BesideAndAbove", {3, 6}, false, false},
                    TriggerCase{"AboveWithoutStanding", {0, 8}, false, false}),
    [](const testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

TEST_F(BlockWorld, ShakesForItsDelayThenFallsAndShattersOnTheGround) {
    Block("Floor", {0, -1}, {40, 2});
    StandFallingSpikedObject& block = Spiked({0, 5});
    Hero({0, 0.7f});
    // One frame is enough for the block to notice the hero, so the shake is timed from here: 0.95
    // s is still short of the 1 s delay and another 0.1 s is past it.
    Frames(1);
    ASSERT_TRUE(block.isWorked);
    Seconds(0.95f);
    EXPECT_FALSE(block.isMoving);
    EXPECT_NEAR(At(block).y, 5, kTolerance) << "still shaking in place";
    Seconds(0.1f);
    EXPECT_TRUE(block.isMoving);
    // The fall from 5 to 1 is 4 units, half a second at speed 8, so it is over well within this
    // second.
    Seconds(1);
    EXPECT_TRUE(block.isShattered);
    EXPECT_EQ(Rubble(), 1);
    EXPECT_FALSE(block.GetObject().GetComponent<engine::BoxCollider2D>()->Enabled()) << "a shattered block is not solid";
    // The block moves 8 / 60, about 0.13, in a frame, so it can stop up to that much past the
    // exact height; 0.2 leaves room for it.
    EXPECT_NEAR(At(block).y, 1.0f, 0.2f) << "it breaks when the ground is 1 below its centre";
}

TEST_F(BlockWorld, StoppedWhileShakingItWaitsThenShakesItsFullDelay) {
    Block("Floor", {0, -1}, {40, 2});
    StandFallingSpikedObject& block = Spiked({0, 5});
    block.IOnStopMovingOn();
    // With no hero in the level, Work sets the block off directly; it is called while the block is
    // stopped, so none of the next 2 s may count toward the shake.
    block.Work();
    Seconds(2);
    EXPECT_FALSE(block.isMoving);
    block.IOnStopMovingOff();
    Seconds(0.9f);
    EXPECT_FALSE(block.isMoving) << "the shake counts only unstopped time";
    // Now 1.1 s have run unstopped, so the block has been falling for about 0.1 s and is near 4.2,
    // still far above its breaking height of 1.
    Seconds(0.2f);
    EXPECT_TRUE(block.isMoving);
    block.IOnStopMovingOn();
    const float y = At(block).y;
    Seconds(0.5f);
    EXPECT_NEAR(At(block).y, y, kTolerance) << "a stopped block hangs in the air";
}

TEST_F(BlockWorld, CarriesTheHeroStandingOnItDown) {
    Block("Floor", {0, -1}, {40, 2});
    StandFallingSpikedObject& block = Spiked({0, 5});
    // The hero's feet start at 5.6, only 0.1 above the block, so the landing that sets it off and
    // the whole 1 s shake fit into the 1.1 s below.
    StandInHero& h = Hero({0, 6.3f});
    h.gravity = true;
    Seconds(1.1f);
    ASSERT_TRUE(block.isMoving);
    // Twenty frames are about 2.7 units of fall; with the 0.8 at most already fallen, that stays
    // short of the 4 units to the ground, and the loop also ends should the block break.
    for (int i = 0; i < 20 && !block.isShattered; ++i) {
        Frames(1);
        // A rider lagging one frame behind would be about 0.13 off, far beyond the 0.02 allowed.
        EXPECT_NEAR(h.GetObject().GetComponent<engine::BoxCollider2D>()->Bounds().min.y,
                    block.GetObject().GetComponent<engine::BoxCollider2D>()->Bounds().max.y, 0.02f)
            << "frame " << i << ": the rider stays on the block";
    }
}

TEST_F(BlockWorld, LandsOnAnotherSpikedBlockWithoutBreakingAndBreaksOnTheGroundBelow) {
    Block("Floor", {0, -11}, {40, 2});  // top at -10
    StandFallingSpikedObject& lower = Spiked({0, 0}, "Lower");
    // Its underside is at 1 and the lower block's top at 0.5, so it meets the lower block after
    // falling 0.5.
    StandFallingSpikedObject& upper = Spiked({0, 1.5f}, "Upper");
    upper.Work();
    Seconds(1.05f);
    ASSERT_TRUE(upper.isMoving);
    // About 0.1 s of falling by now, 0.8 units: the upper block is near 0.7, below the height of 1
    // at which the two would merely touch.
    Frames(3);
    EXPECT_FALSE(upper.isShattered) << "another spiked block is no ground";
    EXPECT_LT(At(upper).y, At(lower).y + 1) << "it falls on through";
    // From there to -9, which is 1 above the floor, are 9.7 units or about 1.2 s.
    Seconds(2);
    EXPECT_TRUE(upper.isShattered);
    EXPECT_NEAR(At(upper).y, -9, 0.2f);
}

TEST_F(BlockWorld, AfterTimeComesBackWholeAndFallsAgain) {
    Block("Floor", {0, -1}, {40, 2});
    StandFallingSpikedObject& block = Spiked({0, 5});
    block.respawnType = StandFallingSpikedObject::RespawnType::AfterTime;
    block.delayRespawn = 3;
    block.Work();
    Seconds(2.5f);
    ASSERT_TRUE(block.isShattered);
    // This is 3.1 s after Work, while the block broke after about 1.5 s. The 3 s of delayRespawn
    // therefore run from the moment it was set off; counted from the break they would end at 4.5
    // s.
    Seconds(0.6f);
    EXPECT_FALSE(block.isShattered);
    EXPECT_FALSE(block.isWorked);
    EXPECT_NEAR(At(block).y, 5, kTolerance);
    EXPECT_TRUE(block.GetObject().GetComponent<engine::BoxCollider2D>()->Enabled());
    block.Work();
    // Long enough to break again at about 1.5 s, but short of the 3 s after which it would be back
    // whole.
    Seconds(2.5f);
    EXPECT_TRUE(block.isShattered) << "it fell and broke a second time";
}

TEST_F(BlockWorld, PlayerDeadBlockComesBackWhenTheHeroRespawns) {
    Block("Floor", {0, -1}, {40, 2});
    StandFallingSpikedObject& block = Spiked({0, 5});
    block.Work();
    Seconds(2.5f);
    ASSERT_TRUE(block.isShattered);
    Seconds(5);
    EXPECT_TRUE(block.isShattered) << "no timer brings it back";
    // Reaches the block only as long as it is still among the listeners, so shattering must not
    // take it off that list.
    Broadcast(&IListener::IOnRespawn);
    EXPECT_FALSE(block.isShattered) << "a shattered block still hears the respawn";
    EXPECT_NEAR(At(block).y, 5, kTolerance);
}

TEST_F(BlockWorld, BlockThatFellIntoAPitFallsDownAgainAfterItsRespawn) {
    StandFallingSpikedObject& block = Spiked({0, 5});
    block.speed = 100;
    // No floor here, so nothing breaks the block: 1 s of shaking leaves 1.5 s at speed 100, and
    // kFallDepth has to stay below the 150 units this covers for the path's end to be reached.
    block.Work();
    Seconds(2.5f);
    EXPECT_NEAR(At(block).y, 5 - StandFallingSpikedObject::kFallDepth, kTolerance) << "the end of its fall path";
    block.RespawnPos();
    EXPECT_TRUE(block.Enabled());
    block.Work();
    // After the 1 s shake, 0.2 s at speed 100 takes it about 20 units down.
    Seconds(1.2f);
    EXPECT_LT(At(block).y, 5) << "it falls down, not back up its reversed path";
}

}  // namespace
