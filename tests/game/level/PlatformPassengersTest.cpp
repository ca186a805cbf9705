// Actors carried and pushed by moving platforms: riding on top, pushed from below and from the
// side, squeezed against walls and ceilings, across two platforms and through a turn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "game/level/PlatformWorld.h"

namespace {

using namespace platform_world;

// Slack, in world units, for comparing box edges and positions that the platform and the actor
// reach by separate float sums.
constexpr float kTolerance = 2e-3f;

struct Scene {
    Controller2D* actor = nullptr;
    std::vector<PlatformControllerNEW*> platforms;
};

// One row of the table: `build` makes the level, the test runs it for `seconds` of game time, and
// `holds` must pass after each of those frames, not just at the end.
struct PassengerCase {
    const char* name;
    // Takes the base fixture because `PassengerTable` is declared later and itself needs this type
    // as its parameter. The builders cast back down to it.
    std::function<Scene(PlatformWorld&)> build;
    float seconds;
    /// Checked after every frame; `platformMoved` is the first platform's travel so far.
    std::function<void(const Scene&, Vec3 platformMoved)> holds;
};

std::ostream& operator<<(std::ostream& out, const PassengerCase& c) { return out << c.name; }

// The three helpers are protected in `PlatformWorld`. The using declarations make them public
// here, so that the builder lambdas, which are not members, can call them.
class PassengerTable : public PlatformWorld, public testing::WithParamInterface<PassengerCase> {
public:
    using PlatformWorld::Actor;
    using PlatformWorld::Platform;
    using PlatformWorld::Solid;
};

float TopOf(const PlatformControllerNEW& p) { return p.boxcollider->Bounds().max.y; }
float BottomOf(const PlatformControllerNEW& p) { return p.boxcollider->Bounds().min.y; }
float RightOf(const PlatformControllerNEW& p) { return p.boxcollider->Bounds().max.x; }

// Builds the case's level, notes where the platform and the actor start, then steps one frame at a
// time. A passenger that lags for a single frame and catches up on the next therefore still fails.
TEST_P(PassengerTable, StaysWhereThePlatformPutsIt) {
    const PassengerCase& c = GetParam();
    Scene scene = c.build(*this);
    const Vec3 start = At(*scene.platforms[0]);
    const Vec3 actorStart = At(*scene.actor);
    // The cast drops a part frame, where `Seconds` rounds to the nearest, so a run may end just
    // short of the stated time.
    const int frames = static_cast<int>(c.seconds / kDt);
    for (int i = 0; i < frames; ++i) {
        Frames(1);
        SCOPED_TRACE(testing::Message() << c.name << ", frame " << i);
        c.holds(scene, At(*scene.platforms[0]) - start);
        // Stops at the first bad frame; otherwise one fault would be reported again for each frame
        // that is left.
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
    // Without this, a level in which nothing moves would pass: an actor resting on a platform that
    // never starts keeps its edges matched.
    EXPECT_NE(At(*scene.actor), actorStart) << "the passenger never moved";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassengerTable,
    testing::Values(
        PassengerCase{"RidesUp",
                      [](PlatformWorld& w) {
                          // Valid only because the test passes its own fixture, which is a
                          // `PassengerTable`, as `*this`.
                          auto& t = static_cast<PassengerTable&>(w);
                          // The platform is 0.5 high, so its top is at 0.25, which is also the
                          // bottom of a unit box centred at 0.75: the actor starts in exact
                          // contact. At speed 3 the platform covers 2.4 of its 3 units in 0.8 s,
                          // so no turn is involved.
                          return Scene{t.Actor({0, 0.75f}), {t.Platform({0, 0}, {{0, 0, 0}, {0, 3, 0}})}};
                      },
                      0.8f,
                      [](const Scene& s, Vec3) {
                          EXPECT_NEAR(s.actor->boxcollider->Bounds().min.y, TopOf(*s.platforms[0]), kTolerance);
                          EXPECT_NEAR(At(*s.actor).x, 0, kTolerance);
                      }},
        PassengerCase{"RidesDownAfterThePlatform",
                      [](PlatformWorld& w) {
                          auto& t = static_cast<PassengerTable&>(w);
                          // The same contact with the path pointing down. The test never calls
                          // `Move` on the actor, so it has to be brought along as the ground sinks
                          // away beneath it.
                          return Scene{t.Actor({0, 0.75f}), {t.Platform({0, 0}, {{0, 0, 0}, {0, -3, 0}})}};
                      },
                      0.8f,
                      [](const Scene& s, Vec3) {
                          EXPECT_NEAR(s.actor->boxcollider->Bounds().min.y, TopOf(*s.platforms[0]), kTolerance);
                          // Matching edges are not enough here: the controller must also report
                          // ground below it on each frame of the descent.
                          EXPECT_TRUE(s.actor->collisions.below);
                      }},
        PassengerCase{"RidesSideways",
                      [](PlatformWorld& w) {
                          auto& t = static_cast<PassengerTable&>(w);
                          return Scene{t.Actor({0, 0.75f}), {t.Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}})}};
                      },
                      0.8f,
                      [](const Scene& s, Vec3 moved) {
                          // The actor starts at x = 0, so its position is its own travel and can
                          // be compared directly with the platform's.
                          EXPECT_NEAR(At(*s.actor).x, moved.x, kTolerance);
                          EXPECT_NEAR(s.actor->boxcollider->Bounds().min.y, TopOf(*s.platforms[0]), kTolerance);
                      }},
        PassengerCase{"PushedDownFromBelowByTheOverlap",
                      [](PlatformWorld& w) {
                          auto& t = static_cast<PassengerTable&>(w);
                          // The actor hangs under the platform: its top and the platform's bottom
                          // are both at -0.25, so downward travel has to push it ahead.
                          return Scene{t.Actor({0, -0.75f}), {t.Platform({0, 0}, {{0, 0, 0}, {0, -3, 0}})}};
                      },
                      0.8f,
                      [](const Scene& s, Vec3) {
                          EXPECT_NEAR(s.actor->boxcollider->Bounds().max.y, BottomOf(*s.platforms[0]), kTolerance);
                      }},
        PassengerCase{"PushedFromTheSide",
                      [](PlatformWorld& w) {
                          auto& t = static_cast<PassengerTable&>(w);
                          // The actor's left edge is at 2 - 0.5 = 1.5, flush with the right edge
                          // of the 3 wide platform, so the push begins with the first movement.
                          return Scene{t.Actor({2, 0}), {t.Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}})}};
                      },
                      0.8f,
                      [](const Scene& s, Vec3) {
                          EXPECT_NEAR(s.actor->boxcollider->Bounds().min.x, RightOf(*s.platforms[0]), kTolerance);
                      }},
        PassengerCase{"PushedIntoAWallStopsAtTheWall",
                      [](PlatformWorld& w) {
                          auto& t = static_cast<PassengerTable&>(w);
                          // The wall's near face is at x = 3 and the actor's right edge starts at
                          // 2.5. The actor has half a unit to give, while the platform wants to
                          // travel 3.
                          t.Solid("Wall", {3.5f, 0}, {1, 4});
                          return Scene{t.Actor({2, 0}), {t.Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}})}};
                      },
                      1.5f,
                      [](const Scene& s, Vec3) { EXPECT_LE(s.actor->boxcollider->Bounds().max.x, 3 + kTolerance); }},
        PassengerCase{"CrushedAgainstACeilingStaysBelowIt",
                      [](PlatformWorld& w) {
                          auto& t = static_cast<PassengerTable&>(w);
                          // The underside is at y = 2 and the actor's top starts at 1.25, so the
                          // platform runs out of room after 0.75 of its 3 units. Only the upper
                          // limit is checked, because the platform's edge may then pass the
                          // actor's.
                          t.Solid("Ceiling", {0, 2.5f}, {6, 1});
                          return Scene{t.Actor({0, 0.75f}), {t.Platform({0, 0}, {{0, 0, 0}, {0, 3, 0}})}};
                      },
                      1.5f,
                      [](const Scene& s, Vec3) { EXPECT_LE(s.actor->boxcollider->Bounds().max.y, 2 + kTolerance); }},
        PassengerCase{"AcrossTwoPlatformsCarriedOnce",
                      [](PlatformWorld& w) {
                          auto& t = static_cast<PassengerTable&>(w);
                          // The actor spans -0.5 to 0.5. The platforms end at -0.25 and begin at
                          // 0.25, so each has a quarter unit of it on top. If both carried it in
                          // full, it would travel twice as far as either platform.
                          Controller2D* actor = t.Actor({0, 0.75f});
                          auto* left = t.Platform({-1.75f, 0}, {{0, 0, 0}, {3, 0, 0}});
                          auto* right = t.Platform({1.75f, 0}, {{0, 0, 0}, {3, 0, 0}});
                          return Scene{actor, {left, right}};
                      },
                      0.8f,
                      [](const Scene& s, Vec3 moved) { EXPECT_NEAR(At(*s.actor).x, moved.x, kTolerance); }},
        PassengerCase{"ThroughTheTurnOfAPingPongPath",
                      [](PlatformWorld& w) {
                          auto& t = static_cast<PassengerTable&>(w);
                          // One unit at speed 2 takes half a second, so 2.5 s takes the rider
                          // through several changes of direction in both senses.
                          return Scene{t.Actor({0, 0.75f}), {t.Platform({0, 0}, {{0, 0, 0}, {0, 1, 0}}, 2)}};
                      },
                      2.5f,
                      [](const Scene& s, Vec3) {
                          EXPECT_NEAR(s.actor->boxcollider->Bounds().min.y, TopOf(*s.platforms[0]), kTolerance);
                      }}),
    [](const testing::TestParamInfo<PassengerCase>& info) { return std::string(info.param.name); });

// A rider that jumps on the frame the platform turns from rising to sinking leaves it: it is
// not pulled back down by the platform.
TEST_F(PlatformWorld, ARiderJumpingOnTheTurnFrameLeavesThePlatform) {
    Controller2D* actor = Actor({0, 0.75f});
    PlatformControllerNEW* platform = Platform({0, 0}, {{0, 0, 0}, {0, 1, 0}}, 2);
    // The pause at the top leaves time to jump before the platform sinks.
    platform->waitTime = 0.5f;
    while (!platform->isReverseMoving) Frames(1);
    const float top = platform->boxcollider->Bounds().max.y;
    actor->Move({0, 0.2f, 0});  // the jump, before the platform's pass of the next frame
    // Half a second of waiting, then about 0.1 s of sinking at speed 2, lowers the platform by
    // some 0.2. A rider still held to it would end below `top`, not 0.2 above it.
    Seconds(0.6f);
    EXPECT_GT(actor->boxcollider->Bounds().min.y, top + 0.1f);
    EXPECT_LT(platform->boxcollider->Bounds().max.y, top - 0.1f);
}

// Something on the passenger layers without a collision controller is named, not carried.
TEST_F(PlatformWorld, APassengerWithoutAControllerIsNamedAndLeftAlone) {
    // The crate is on the layer the platform's passenger mask selects and rests on its top, so it
    // is found as a passenger although it has no controller to move it.
    engine::Object* crate = Box("LooseCrate", {0, 0.75f}, {1, 1}, kActors);
    Platform({0, 0}, {{0, 0, 0}, {3, 0, 0}});
    Seconds(0.5f);
    // Compared exactly, since nothing may write to the crate's position at all.
    EXPECT_EQ(crate->GetTransform().Position().x, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "passenger LooseCrate has no Controller2D"));
}

}  // namespace
