// The hero on a small level built in code: jumps, walls, dodges, landings, checkpoints, health.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "contracts/IStandOnEvent.h"
#include "engine/render/Camera.h"
#include "player/CameraFollow.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "player/PlayerJumpPhysics.h"
#include "support/HeroAnimator.h"
#include "support/SceneTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kDt = 1 / 60.0f;
// These are layer indices, while masks need the matching bit: layer 8 becomes 1u << 8, which is
// 256.
constexpr int kGround = 8;
constexpr int kEnemies = 9;

// Counts who stood on it.
class StandOnRecorder : public engine::Behaviour, public IStandOnEvent {
public:
    // One entry is added per call, repeats included, so the size counts grounded passes and not
    // distinct visitors.
    std::vector<engine::Object*> standers;
    void StandOnEvent(engine::Object* instigator) override { standers.push_back(instigator); }
};

// Counts the hits it takes and when.
class HitRecorder : public engine::Behaviour, public ICanTakeDamage {
public:
    std::vector<float> times;
    // Game time is stored for each hit so that a test can measure the gap between two of them.
    void TakeDamage(int, Vec2, engine::Object*, Vec3) override { times.push_back(engine::Time::GameTime()); }
};

class PlayerLevel : public testing_support::SceneTest {
protected:
    PlayerLevel() {
        world.Layers().SetName(kGround, "Ground");
        world.Layers().SetName(kEnemies, "Enemies");
    }

    engine::Object* Solid(Vec2 centre, Vec2 size, int layer = kGround) {
        engine::Object* o = world.CreateObject("Solid");
        o->SetLayer(layer);
        o->GetTransform().SetPosition(centre);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->Refresh();
        return o;
    }
    /// A floor whose top is y = 0, from x = -20 to `rightEdge`.
    void Floor(float rightEdge = 20) { Solid({(rightEdge - 20) / 2, -0.5f}, {rightEdge + 20, 1}); }

    /// The hero (a 1 x 2 box, feet at `feet`), with the flow manager, started and playing.
    Player& Hero(Vec2 feet, int jumps = 1) {
        engine::Object* o = world.CreateObject("Hero");
        // The origin is the centre of a box 2 high, so it sits 1 above the requested feet. Feet()
        // subtracts the same 1.
        o->GetTransform().SetPosition({feet.x, feet.y + 1});
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 2};
        auto* c = o->AddComponent<Controller2D>();
        // Only the ground layer blocks movement, so objects on the enemy layer can be passed
        // through.
        c->collisionMask = {1u << kGround};
        o->AddComponent<engine::Animator>()->SetController(testing_support::HeroAnimatorController());
        // The probes are children of the hero with local offsets, so they move with it, and a flip
        // that negates the horizontal scale carries them to its other side.
        auto probe = [&](float y) {
            engine::Object* p = world.CreateObject("Probe", &o->GetTransform());
            p->GetTransform().SetLocalPosition({0.4f, y, 0});
            return engine::Ref<engine::Transform>(&p->GetTransform());
        };
        player = o->AddComponent<Player>();
        // Everything from here to the manager's ground layer is set before the first frame, so
        // start-up already sees it; the hero then has 3 health, from maxHealth.
        player->numberOfJumpMax = jumps;
        player->maxHealth = 3;
        player->wallLayer = {1u << kGround};
        player->checkWallUp = probe(0.8f);
        player->checkWallDown = probe(-0.8f);
        player->wallJumpOff = {4, 6};
        player->wallLeap = {6, 10};
        player->wallJumpClimb = {2, 12};
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->groundLayer = {1u << kGround};
        // Start-up runs in this frame and play begins after it. Whatever start-up should find,
        // such as a camera or a level map, has to be created before Hero() is called.
        Frames(1);
        player->IPlay();
        return *player;
    }
    float Feet() const { return player->GetTransform().Position().y - 1; }
    // A trigger that has been set and not yet consumed is read from the animator as a bool.
    bool Trigger(const char* name) const { return player->anim->GetBool(name); }
    /// Highest feet height reached over `s` seconds.
    float PeakOver(float s) {
        // Starting from the present height keeps the result right even if the hero falls from the
        // first frame.
        float peak = Feet();
        // Rounding guards the frame count against float error: 0.6 s divided by 1/60 must give 36
        // and not be cut to 35.
        for (int i = 0; i < std::lround(s / kDt); ++i) {
            Frames(1);
            peak = std::max(peak, Feet());
        }
        return peak;
    }

    GameManager* game = nullptr;
    Player* player = nullptr;
};

// --- Jumps ----------------------------------------------------------------------------------

using PlayerJump = PlayerLevel;

// For a height of 3 reached in 0.4 s, gravity is -2 * 3 / 0.16 = -37.5 and the launch speed 37.5 *
// 0.4 = 15. The lowest jump, 1 unit, needs sqrt(2 * 37.5 * 1) = sqrt(75), about 8.66.
TEST(PlayerJumpPhysics, DefaultsGiveFifteenUpAndGravityOfMinusThirtySevenAndAHalf) {
    PlayerJumpPhysics p = PlayerJumpPhysics::From(3, 1, 0.4f);
    EXPECT_NEAR(p.gravity, -37.5f, 1e-4f);
    EXPECT_NEAR(p.maxJumpVelocity, 15, 1e-4f);
    EXPECT_NEAR(p.minJumpVelocity, std::sqrt(75.f), 1e-4f);
}

TEST_F(PlayerJump, AHeldJumpRisesThreeUnitsAndACutOneOne) {
    Floor();
    Hero({0, 0});
    Frames(5);
    ASSERT_TRUE(player->isGrounded());
    EXPECT_FLOAT_EQ(player->gravity, -37.5f);
    player->Jump();
    EXPECT_FLOAT_EQ(player->velocity.y, 15);
    EXPECT_NEAR(PeakOver(0.6f), 3, 0.15f);  // frame-stepped, so a little under the exact 3
    // A full jump lasts 0.8 s, so 0.6 s of measuring plus this second is ample for landing again.
    Seconds(1);
    ASSERT_TRUE(player->isGrounded());
    player->Jump();
    // Releasing at once cuts the speed from 15 to about 8.66, which rises 75 / (2 * 37.5) = 1
    // unit.
    player->JumpOff();
    EXPECT_FLOAT_EQ(player->velocity.y, std::sqrt(75.f));
    EXPECT_NEAR(PeakOver(0.6f), 1, 0.1f);
}

struct AirJumpCase {
    int jumpMax;
    // The budget includes the jump from the ground, so this is one less than jumpMax.
    int airJumps;  // presses in the air that launch
    // GoogleTest finds this friend by argument-dependent lookup and uses it to print the
    // parameter.
    friend void PrintTo(const AirJumpCase& c, std::ostream* os) { *os << "max" << c.jumpMax; }
};

class PlayerAirJumps : public PlayerLevel, public testing::WithParamInterface<AirJumpCase> {};

TEST_P(PlayerAirJumps, NumberOfJumpMaxCountsTheGroundJump) {
    Floor();
    Hero({0, 0}, GetParam().jumpMax);
    Frames(5);
    player->Jump();
    int launched = 0;
    for (int press = 0; press < 3; ++press) {
        Frames(6);
        ASSERT_FALSE(player->isGrounded());
        // A known falling speed makes the outcome readable: a refused press leaves -1, a granted
        // one replaces it with minJumpVelocity. The exact comparison below works because that
        // speed is assigned, not computed.
        player->velocity.y = -1;
        player->Jump();
        if (player->velocity.y == player->minJumpVelocity) ++launched;
    }
    EXPECT_EQ(launched, GetParam().airJumps);
}

INSTANTIATE_TEST_SUITE_P(Budget, PlayerAirJumps, testing::Values(AirJumpCase{1, 0}, AirJumpCase{2, 1}, AirJumpCase{3, 2}));

TEST_F(PlayerJump, WalkingOffALedgeLeavesNoAirJump) {
    // The floor is centred at -9.5 and 21 wide, so it runs from -20 to 1 and the hero's box clears
    // it once its centre passes 1.5.
    Floor(1);
    Hero({0, 0}, 3);
    Frames(5);
    player->MoveRight();
    // The limit of 120 frames, 2 s, stops the loop from hanging if the hero never leaves the
    // floor.
    for (int i = 0; i < 120 && player->isGrounded(); ++i) Frames(1);
    Frames(3);
    ASSERT_FALSE(player->isGrounded());
    const float before = player->velocity.y;
    player->Jump();
    // An unchanged speed means the press was refused, although numberOfJumpMax is 3 and no jump
    // has been made: leaving the ground by walking gives up the air jumps too.
    EXPECT_EQ(player->velocity.y, before);
}

// --- Landings -------------------------------------------------------------------------------

struct FallCase {
    float seconds;
    bool hard;
    friend void PrintTo(const FallCase& c, std::ostream* os) { *os << (c.hard ? "hard" : "soft"); }
};

class PlayerHardLanding : public PlayerLevel, public testing::WithParamInterface<FallCase> {};

TEST_P(PlayerHardLanding, OnlyLongFallsLandHard) {
    Floor();
    const float t = GetParam().seconds;
    // The start height is the distance fallen in t seconds under a gravity of 37.5: 1.2 s gives 27
    // units and 0.9 s about 15.2.
    Hero({0, 0.5f * 37.5f * t * t});
    // The cap of 200 frames is about 3.3 s, well beyond the longer fall.
    for (int i = 0; i < 200 && !player->isGrounded(); ++i) Frames(1);
    ASSERT_TRUE(player->isGrounded());
    EXPECT_EQ(Trigger("sitDown"), GetParam().hard);
    EXPECT_EQ(player->forceStannding, GetParam().hard);
    player->MoveRight();
    Frames(10);
    // The comparison works both ways: after a hard landing the run order must have no effect,
    // after a soft one it must already show.
    EXPECT_EQ(player->velocity.x == 0, GetParam().hard) << "held still after a hard landing";
    Seconds(1.1f);
    EXPECT_FALSE(player->forceStannding);
}

INSTANTIATE_TEST_SUITE_P(Falls, PlayerHardLanding, testing::Values(FallCase{1.2f, true}, FallCase{0.9f, false}));

// --- Walls ----------------------------------------------------------------------------------

class PlayerWall : public PlayerLevel {
protected:
    /// The hero falling beside a wall on its right, pushing into it until it slides.
    void SlideOnRightWall() {
        // The wall's left face is at x = 1 and it spans y from -5 to 15. The hero's right side
        // starts at 0.99, a gap of 0.01, and with no floor here it falls along the wall.
        Solid({1.5f, 5}, {1, 20});
        Hero({0.49f, 6});
        player->allowSlideWall = true;
        player->MoveRight();
        for (int i = 0; i < 60 && !player->wallSliding; ++i) Frames(1);
        ASSERT_TRUE(player->wallSliding);
    }
};

TEST_F(PlayerWall, PushingIntoTheWallSlidesSlowly) {
    SlideOnRightWall();
    Frames(10);
    EXPECT_TRUE(player->wallSliding);
    // Falling speeds are negative, so a slide no faster than wallSlideSpeedHold means a velocity
    // at or above its negative.
    EXPECT_GE(player->velocity.y, -player->wallSlideSpeedHold - 1e-4f);
    EXPECT_EQ(player->velocity.x, 0);
}

struct WallJumpCase {
    const char* name;
    float inputX;
    bool jumpUp;  // wallSlideJumpUp
    // The wall is on the right, so a launch away from it has the sign of x reversed: wallJumpOff
    // (4, 6) becomes (-4, 6).
    Vec3 launch;
    bool facingRight;
    bool mayGrabNext;
    friend void PrintTo(const WallJumpCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerWallJump : public PlayerWall, public testing::WithParamInterface<WallJumpCase> {};

// On a right-hand wall: wallJumpOff (4, 6), wallLeap (6, 10), wallJumpClimb (2, 12).
TEST_P(PlayerWallJump, TheInputChoosesTheJump) {
    const WallJumpCase& c = GetParam();
    SlideOnRightWall();
    player->wallSlideJumpUp = c.jumpUp;
    Frames(2);
    // Input is written directly and the jump follows without a frame in between. With no input, a
    // frame here could let the hero start releasing the wall before the jump is chosen.
    player->input = {c.inputX, 0};
    player->Jump();
    EXPECT_FALSE(player->wallSliding);
    EXPECT_EQ(player->velocity, c.launch);
    EXPECT_EQ(player->isFacingRight, c.facingRight);
    EXPECT_EQ(player->allowGrapNextWall, c.mayGrabNext);
    EXPECT_EQ(player->numberOfJumpLeft, 0);
    // With wall checks off just after the launch, the hero cannot catch the wall it is still next
    // to.
    EXPECT_FALSE(player->allowCheckWall);
}

// Pushing into the wall leads to the climb only when wallSlideJumpUp is set; otherwise it gives
// the same leap as pushing away. The climb is also the one case that keeps the hero facing the
// wall.
INSTANTIATE_TEST_SUITE_P(Walls, PlayerWallJump,
                         testing::Values(WallJumpCase{"noInput", 0, false, {-4, 6, 0}, false, false},
                                         WallJumpCase{"pushAway", -1, false, {-6, 10, 0}, false, true},
                                         WallJumpCase{"pushInNoClimb", 1, false, {-6, 10, 0}, false, true},
                                         WallJumpCase{"climb", 1, true, {-2, 12, 0}, true, false}),
                         [](const testing::TestParamInfo<WallJumpCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerWall, WithNoInputTheHeroLetsGoTurnsAwayAndCannotRegrabAtOnce) {
    SlideOnRightWall();
    Frames(2);
    player->StopMove();
    // Letting go is not required to be immediate, so the test allows 0.3 s before checking that
    // the slide has ended and the hero has turned.
    Seconds(0.3f);
    EXPECT_FALSE(player->wallSliding);
    EXPECT_FALSE(player->isFacingRight);
    player->MoveRight();
    // Three frames are 0.05 s, so the renewed push falls inside the time when a grab is refused.
    Frames(3);
    EXPECT_FALSE(player->wallSliding) << "re-grabbed within 0.2 s";
}

// --- Dodge ----------------------------------------------------------------------------------

using PlayerDogge = PlayerLevel;

TEST_F(PlayerDogge, RefusedBelowFivePowerAndWhileHoldingDown) {
    Floor();
    Hero({0, 0});
    Frames(3);
    // The values 4.9 and 5 sit on either side of the limit, and 5 itself is enough.
    player->doggePowerBar = 4.9f;
    player->Dogge(false);
    EXPECT_FALSE(player->isDogging);
    player->doggePowerBar = 5;
    player->FallDown();
    player->Dogge(false);
    EXPECT_FALSE(player->isDogging);
    // StopMove releases the held down input. The dodge that then succeeds proves that the refusal
    // just before came from holding down and not from the power bar.
    player->StopMove();
    player->Dogge(false);
    EXPECT_TRUE(player->isDogging);
}

TEST_F(PlayerDogge, ALimitedDodgeDrainsTenPerSecondAndEndsOnTime) {
    Floor();
    Hero({0, 0});
    Frames(3);
    player->unlimitedDogge = false;
    player->Dogge(false);
    Frames(5);
    EXPECT_EQ(player->velocity.x, 20);
    Seconds(0.3f);
    EXPECT_FALSE(player->isDogging);
    // 97.5 is a full bar of 100 less 0.25 s at ten per second. The tolerance is one frame's drain,
    // about 0.17, since the dodge ends on a frame boundary.
    EXPECT_NEAR(player->doggePowerBar, 97.5f, 10 * kDt + 1e-3f);
}

TEST_F(PlayerDogge, ADodgeEndingInTheAirRestoresTheAirJumps) {
    Floor();
    Hero({0, 0}, 2);
    Frames(3);
    player->Jump();
    Frames(6);
    player->Jump();  // the one air jump
    // Both jumps of the budget are spent by now, so the launch at the end can only come from what
    // the dodge gave back.
    player->Dogge(false);
    Seconds(0.3f);
    ASSERT_FALSE(player->isGrounded());
    player->Jump();
    EXPECT_EQ(player->velocity.y, player->minJumpVelocity);
}

TEST_F(PlayerDogge, DodgingIntoAWallEndsFlushWithIt) {
    Floor();
    // The near face of this wall is at x = 3 and the hero's right side starts at 0.5. At 20 units
    // per second the 2.5 units take 0.125 s, so contact comes well before the check at 0.2 s.
    Solid({3.5f, 2}, {1, 4});
    Hero({0, 0});
    Frames(3);
    player->Dogge(false);
    Seconds(0.2f);
    EXPECT_FALSE(player->isDogging);
    EXPECT_NEAR(player->controller->boxcollider->Bounds().max.x, 3, 0.02f);
}

TEST_F(PlayerDogge, TheSweepHurtsWhatItPassesOnEveryStep) {
    Floor();
    engine::Object* target = Solid({3, 1}, {0.5f, 0.5f}, kEnemies);
    // The target is a trigger on the enemy layer, outside the hero's collision mask, so it can be
    // swept without stopping the dodge.
    target->GetComponent<engine::BoxCollider2D>()->isTrigger = true;
    auto* hits = target->AddComponent<HitRecorder>();
    Hero({0, 0});
    player->doggeTargetLayer = {1u << kEnemies};
    Frames(3);
    player->Dogge(false);
    Seconds(0.3f);
    // Asking for at least one hit, not an exact number, keeps the test independent of how many
    // steps overlap the target.
    EXPECT_GE(hits->times.size(), 1u);
    EXPECT_GT(player->GetTransform().Position().x, 3.5f) << "the dodge passes through";
}

// --- Camera limits --------------------------------------------------------------------------

class PlayerCameraLimits : public PlayerLevel {
protected:
    void Camera() {
        engine::Object* o = world.CreateObject("Camera");
        o->AddComponent<engine::Camera>();
        follow = o->AddComponent<CameraFollow>();
        follow->limitLeft = -6;
        follow->limitDown = -3;
    }
    CameraFollow* follow = nullptr;
};

TEST_F(PlayerCameraLimits, TheHeroTakesOverTheCameraAndCannotLeaveItsLeftEdge) {
    Floor();
    Camera();
    // The hero starts across the limit at -6, with its box from -6.9 to -5.9. Moving further left
    // must be refused while moving right stays possible.
    Hero({-6.4f, 0});
    EXPECT_TRUE(follow->manualControl);
    // The resting position is read after a few frames, so any adjustment at the start is not
    // mistaken for movement.
    Frames(3);
    const float x = player->GetTransform().Position().x;
    player->MoveLeft();
    Seconds(0.5f);
    EXPECT_EQ(player->GetTransform().Position().x, x);
    player->MoveRight();
    Seconds(0.2f);
    EXPECT_GT(player->GetTransform().Position().x, x);
}

TEST_F(PlayerCameraLimits, FallingBelowTheLowerLimitLosesALifeOnce) {
    Camera();
    Hero({0, 0});
    // With no coins the loss ends in Dead; PlayerLethalHit shows that 100 coins lead to Waiting
    // instead.
    GlobalValue::SavedCoins(0);
    const int attempts = GlobalValue::Attempt();
    // There is no floor, so the feet pass -3 after about 0.4 s. The remaining 0.6 s keeps the hero
    // below the limit for many frames, and still one attempt is counted.
    Seconds(1);
    EXPECT_LT(player->controller->boxcollider->Bounds().min.y, -3);
    EXPECT_EQ(game->State, GameManager::GameState::Dead);
    EXPECT_EQ(GlobalValue::Attempt(), attempts + 1) << "later frames' calls are absorbed";
}

// --- Checkpoints ----------------------------------------------------------------------------

// The respawn places the hero's origin (its centre), so the stored point stands it on the floor.
TEST_F(PlayerLevel, ACheckpointHangingAboveTheFloorStoresAStandingPlaceOnTheFloorBelowIt) {
    Floor();
    Hero({0, 0});
    engine::Object* marker = world.CreateObject("Checkpoint");
    marker->SetTag("Checkpoint");
    marker->GetTransform().SetPosition({5, 3});
    auto* box = marker->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->Refresh();
    player->OnTriggerEnter2D(*box);
    // The stored x is the marker's, but y is the floor's top at 0 plus half the hero's height, 1,
    // and not the marker's 3.
    EXPECT_NEAR(game->currentCheckpoint.x, 5, 1e-4f);
    EXPECT_NEAR(game->currentCheckpoint.y, 1, 1e-4f);
}

// --- Ground that reacts ---------------------------------------------------------------------

TEST_F(PlayerLevel, GroundThatReactsHearsTheHeroOnEveryGroundedPassAndNotWhileAirborne) {
    Floor();
    // The pad spans x from -1 to 1 with its top at 0.5, which is where the hero's feet start.
    auto* pad = Solid({0, 0.25f}, {2, 0.5f})->AddComponent<StandOnRecorder>();
    Hero({0, 0.5f});
    Frames(10);
    ASSERT_FALSE(pad->standers.empty());
    EXPECT_EQ(pad->standers.back(), &player->GetObject());
    // Nine calls in ten frames leave room for one pass that does not count as grounded while still
    // demanding a call on nearly every frame.
    EXPECT_GE(pad->standers.size(), 9u);

    // Walked off onto the plain floor: the pad hears nothing more.
    player->input = {1, 0};
    // The hero's box clears the pad once its centre passes 1.5. At a run speed of 3 that takes
    // little more than half a second.
    Seconds(1.5f);
    const std::size_t heard = pad->standers.size();
    Frames(10);
    EXPECT_EQ(pad->standers.size(), heard);
}

// --- Health ---------------------------------------------------------------------------------

TEST(PlayerBlinkCycles, CountedInSinglePrecision) {
    // A cycle is 0.2 s and parts of a cycle are dropped: 0.5 s is 2.5 cycles and gives 2. In
    // double precision 0.6 / 0.2 falls just short of 3 and would be cut to 2, so moving the
    // calculation to double changes results.
    EXPECT_EQ(BlinkCycles(0.6f), 3);
    EXPECT_EQ(BlinkCycles(0.5f), 2);
    EXPECT_EQ(BlinkCycles(1.5f), 7);
    EXPECT_EQ(BlinkCycles(7.f), 35);
}

using PlayerHealth = PlayerLevel;

TEST_F(PlayerHealth, AHitBlinksWithoutKnockBackAndASecondHitSoonAfterIsIgnored) {
    Floor();
    Hero({0, 0});
    Frames(3);
    engine::Object* enemy = Solid({2, 1}, {1, 1}, kEnemies);
    player->TakeDamage(1, {5, 5}, enemy, {});
    EXPECT_EQ(player->Health, 2);
    EXPECT_TRUE(Trigger("hurt"));
    EXPECT_TRUE(player->isBlinking);
    EXPECT_EQ(player->velocity.x, 0) << "blinking refuses the knock-back";
    Seconds(0.2f);
    // This hit arrives 0.2 s after the first, while the hero is still blinking, so health stays at
    // 2.
    player->TakeDamage(1, {}, enemy, {});
    EXPECT_EQ(player->Health, 2);
    Seconds(0.25f);
    EXPECT_FALSE(player->isBlinking);
}

// The coins decide which state the loss leads to; the hero's own condition is the same in both
// cases.
struct LethalCase {
    int coins;
    GameManager::GameState state;
    int health;
    bool dead;
    friend void PrintTo(const LethalCase& c, std::ostream* os) { *os << c.coins << " coins"; }
};

class PlayerLethalHit : public PlayerLevel, public testing::WithParamInterface<LethalCase> {};

// The flow kills the hero at once, for a continue or for the final game over; the knock-back
// then replaces the death hop.
TEST_P(PlayerLethalHit, ReportsTheLossAndKnocksBackAwayFromTheInstigator) {
    const LethalCase& c = GetParam();
    Floor();
    Hero({0, 0});
    GlobalValue::SavedCoins(c.coins);
    Frames(3);
    player->Health = 1;
    engine::Object* enemy = Solid({2, 1}, {1, 1}, kEnemies);
    // Five damage against 1 health must stop at 0, not -4. The force passed is zero, so the -10
    // comes from the enemy's side: it stands at x = 2, to the right, and the hero is thrown left.
    player->TakeDamage(5, {}, enemy, {});
    EXPECT_EQ(player->Health, c.health);
    EXPECT_EQ(game->State, c.state);
    EXPECT_EQ(player->isDead, c.dead);
    EXPECT_EQ(player->velocity, (Vec3{-10, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Coins, PlayerLethalHit,
                         testing::Values(LethalCase{100, GameManager::GameState::Waiting, 0, true},
                                         LethalCase{0, GameManager::GameState::Dead, 0, true}));

TEST_F(PlayerHealth, AHitWithNoPointPlacesTheHurtEffectAtTheInstigator) {
    Floor();
    engine::Object* effect = world.CreateTemplate("Hurt");
    // The pool holds a single copy. Taking from it after the hit is how the test gets at the
    // object that was placed and reads its position.
    world.Pool().Preload(*effect, 1);
    Hero({0, 0});
    player->HurtEffect = effect;
    engine::Object* enemy = Solid({2, 1}, {1, 1}, kEnemies);
    player->TakeDamage(1, {}, enemy, {});
    engine::Object* placed = world.Pool().Take(*effect, false);
    EXPECT_EQ(placed->GetTransform().Position(), (Vec3{2, 1, 0}));
}

TEST_F(PlayerHealth, GodModeHitsBackEnemiesAtMostTwiceASecondAndIgnoresTraps) {
    Floor();
    Hero({0, 0});
    engine::Object* enemy = Solid({2, 1}, {1, 1}, kEnemies);
    auto* enemyHits = enemy->AddComponent<HitRecorder>();
    // The trap is on the default ground layer and records hits exactly as the enemy does, so the
    // layer is what sets the two apart.
    engine::Object* trap = Solid({-2, 1}, {1, 1});
    auto* trapHits = trap->AddComponent<HitRecorder>();
    player->InitGodmode();
    // The second call must not add time. The loop's 1.5 s and the final 6 s make 7.5 s, past one
    // period of seven seconds but well short of two.
    player->InitGodmode();
    for (int i = 0; i < 90; ++i) {
        player->TakeDamage(10, {}, enemy, {});
        player->TakeDamage(10, {}, trap, {});
        Frames(1);
    }
    EXPECT_EQ(player->Health, 3);
    EXPECT_TRUE(trapHits->times.empty());
    // At least two hits are needed, or the loop over gaps below would pass without comparing
    // anything.
    ASSERT_GE(enemyHits->times.size(), 2u);
    for (size_t i = 1; i < enemyHits->times.size(); ++i)
        EXPECT_GT(enemyHits->times[i] - enemyHits->times[i - 1], 0.5f);
    Seconds(6);
    EXPECT_FALSE(player->GodMode) << "collected twice, still seven seconds";
}

TEST_F(PlayerHealth, RespawnRestoresHealthAndControlWithBriefInvulnerability) {
    Floor();
    Hero({0, 0});
    // The boost is meant to last 5 s, so finding mulSpeedc back at 1 straight after Kill shows
    // that death ends it early.
    player->SpeedBoost(2, 5, false);
    player->Kill();
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(player->mulSpeedc, 1);
    player->RespawnAt({3, 2});
    EXPECT_EQ(player->GetTransform().Position(), (Vec3{3, 2, 0}));
    EXPECT_EQ(player->Health, 3);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_TRUE(Trigger("reset"));
    Seconds(1.3f);
    EXPECT_TRUE(player->isBlinking);
    // The hit comes 1.3 s after the respawn, during the blinking, and must cost no health. It has
    // no instigator either, so null has to be accepted here.
    player->TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(player->Health, 3);
    Seconds(0.7f);  // seven cycles of 0.2 s, each wait ending on a frame boundary
    EXPECT_FALSE(player->isBlinking);
}

TEST_F(PlayerHealth, GiveHealthIsCappedAtTheMaximum) {
    Floor();
    Hero({0, 0});
    player->Health = 2;
    // 2 + 5 would be 7, so the result of 3 comes from the cap.
    player->GiveHealth(5, nullptr);
    EXPECT_EQ(player->Health, 3);
}

using PlayerEffects = PlayerLevel;

TEST_F(PlayerEffects, ASpeedBoostMultipliesTheRunSpeedUntilItsTimeIsUp) {
    Floor();
    Hero({0, 0});
    player->SpeedBoost(2, 1, false);
    player->MoveRight();
    // The boost lasts 1 s. The first sample, at 0.8 s, falls inside it and shows twice the run
    // speed of 3; the second, at 1.6 s, is well after its end.
    Seconds(0.8f);
    EXPECT_NEAR(player->velocity.x, 6, 0.05f);
    Seconds(0.8f);
    EXPECT_NEAR(player->velocity.x, 3, 0.05f);
}

TEST_F(PlayerEffects, FrozenSkipsBothPasses) {
    Floor();
    // Starting 3 units up means gravity would move the hero at once if the freeze let either pass
    // run, so an exactly equal height is a strict check.
    Hero({0, 3});
    const float y = player->GetTransform().Position().y;
    player->Frozen(true);
    Seconds(0.5f);
    EXPECT_EQ(player->GetTransform().Position().y, y);
    EXPECT_FALSE(player->anim->Enabled());
    player->Frozen(false);
    Seconds(0.5f);
    EXPECT_LT(player->GetTransform().Position().y, y);
}

TEST_F(PlayerEffects, ATeleportWithNoWaitStillFadesOutAndIn) {
    Floor();
    Hero({0, 0});
    engine::Object* sprite = world.CreateObject("Sprite", &player->GetTransform());
    player->imageCharacterSprite = sprite->AddComponent<engine::SpriteRenderer>();
    engine::Object* target = world.CreateObject("Target");
    target->GetTransform().SetPosition({6, 1});
    player->Teleport(&target->GetTransform(), 0);
    EXPECT_FALSE(player->isPlaying);
    // After 0.5 s the hero is already at the target but not yet under control; 0.3 s later play
    // has resumed and the sprite's colour is fully restored.
    Seconds(0.5f);
    EXPECT_NEAR(player->GetTransform().Position().x, 6, 1e-4f);
    EXPECT_FALSE(player->isPlaying);
    Seconds(0.3f);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_EQ(player->imageCharacterSprite->color, engine::Color::White());
}

TEST_F(PlayerEffects, APausedFrameLeavesTheMotionAlone) {
    Floor();
    Hero({0, 0});
    player->MoveRight();
    Frames(5);
    const Vec3 before = player->velocity;
    // At a scale of 0 a frame has no duration, so any division by the frame time would turn the
    // velocity into NaN, which the last check looks for.
    engine::Time::SetTimeScale(0);
    Frames(3);
    // The time scale is static and would carry over into later tests if it were not set back.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(player->velocity.x, before.x);
    EXPECT_FALSE(std::isnan(player->velocity.y));
}

TEST_F(PlayerEffects, FlipNegatesTheHorizontalScaleUnlessHeldStill) {
    Floor();
    Hero({0, 0});
    player->MoveLeft();
    EXPECT_FALSE(player->isFacingRight);
    EXPECT_EQ(player->GetTransform().LocalScale().x, -1);
    player->ForceStanding(0.5f);
    // While the hero is forced to stand, Flip has no effect, so it goes on facing left.
    player->Flip();
    EXPECT_FALSE(player->isFacingRight);
}

TEST_F(PlayerLevel, AnAutoRunLevelRunsRightFromPlayUntilTheLevelIsWon) {
    Floor();
    // The map is created before the hero, so the level type can be found when play begins. No move
    // call follows: the running comes from the level alone.
    world.CreateObject("Map")->AddComponent<LevelMapType>()->controllerType = CONTROLLER::RUNNER;
    Hero({0, 0});
    EXPECT_TRUE(player->forceRunning);
    Seconds(1);
    EXPECT_NEAR(player->velocity.x, 3, 0.05f);
    player->ISuccess();
    // The win does not have to stop the hero on the spot; it has a second to come to rest.
    Seconds(1);
    EXPECT_NEAR(player->velocity.x, 0, 0.05f);
}

TEST_F(PlayerLevel, ADeadZoneReportsTheLossOnlyWhilePlaying) {
    Floor();
    Hero({0, 0});
    GlobalValue::SavedCoins(0);
    engine::Object* pit = world.CreateObject("Pit");
    pit->SetTag("DeadZone");
    auto* box = pit->AddComponent<engine::BoxCollider2D>();
    player->PausePlayer(true);
    // The same contact is delivered twice, first paused and then playing, so the pause alone
    // explains why the state stays Menu the first time.
    player->OnTriggerEnter2D(*box);
    EXPECT_EQ(game->State, GameManager::GameState::Menu);
    player->PausePlayer(false);
    player->OnTriggerEnter2D(*box);
    EXPECT_EQ(game->State, GameManager::GameState::Dead);
}

}  // namespace
