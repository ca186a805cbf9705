// A hero-sized rider standing anywhere on a rising platform, still or holding against a wall at
// the platform's end, goes up with it: never left inside the platform, never pushed into the wall.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/level/PlatformWorld.h"

namespace {

using namespace platform_world;

constexpr Vec2 kHeroSize{0.7f, 1.4f};
constexpr float kTolerance = 2e-3f;

/// Falls and walks the way the hero does: its own move each frame, after the platforms' pass.
class Walker : public engine::Behaviour {
public:
    float inputX = 0;
    Vec3 velocity;

protected:
    void LateUpdate() override {
        Controller2D* c = GetComponent<Controller2D>();
        const float dt = engine::Time::DeltaTime();
        velocity.x = inputX * 6;
        velocity.y += -40 * dt;
        c->Move(velocity * dt, {inputX, 0});
        if (c->collisions.below || c->collisions.above) velocity.y = 0;
    }
};

struct RiderCase {
    const char* name;
    float offsetX;  ///< Where the rider stands, from the platform's centre.
    float inputX;   ///< What the rider holds.
    bool wallAtTheRightEnd;
};

std::ostream& operator<<(std::ostream& out, const RiderCase& c) { return out << c.name; }

class RisingPlatformRider : public PlatformWorld, public testing::WithParamInterface<RiderCase> {};

TEST_P(RisingPlatformRider, GoesUpOnTopOfIt) {
    const RiderCase& c = GetParam();
    // The lever platform's size and speed, rising 4 tiles from the floor.
    PlatformControllerNEW* platform = Platform({0, 0.25f}, {{0, 0, 0}, {0, 4, 0}}, 2);
    platform->easeAmount = 1;
    if (c.wallAtTheRightEnd) Solid("Wall", {2, 4}, {1, 8});
    Controller2D* rider = Actor({c.offsetX, 0.5f + kHeroSize.y / 2}, "Rider", kHeroSize);
    auto* walker = rider->GetObject().AddComponent<Walker>();
    walker->inputX = c.inputX;

    for (int frame = 0; frame < static_cast<int>(1.8f / kDt); ++frame) {
        Frames(1);
        SCOPED_TRACE(testing::Message() << c.name << ", frame " << frame);
        const engine::Bounds2D body = rider->boxcollider->Bounds();
        ASSERT_NEAR(body.min.y, BoundsOf(*platform).max.y, kTolerance) << "the rider left the platform's top";
        if (c.wallAtTheRightEnd) {
            ASSERT_LE(body.max.x, 1.5f + kTolerance) << "the rider was pushed into the wall";
        }
    }
    EXPECT_GT(BoundsOf(*platform).max.y, 3.0f) << "the platform never rose";
}

INSTANTIATE_TEST_SUITE_P(
    Riders, RisingPlatformRider,
    testing::Values(RiderCase{"AtTheLeftEnd", -1.3f, 0, false}, RiderCase{"LeftOfTheMiddle", -1.0f, 0, false},
                    RiderCase{"RightOfTheMiddle", 0.1f, 0, false}, RiderCase{"AtTheRightEnd", 1.1f, 0, false},
                    RiderCase{"HoldingAgainstAWallAtTheEnd", 1.1f, 1, true},
                    RiderCase{"WalkingToAWallAtTheEnd", -1.2f, 1, true}),
    [](const testing::TestParamInfo<RiderCase>& info) { return std::string(info.param.name); });

}  // namespace
