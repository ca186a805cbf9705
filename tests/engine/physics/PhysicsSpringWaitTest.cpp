// A spring between two bodies that nothing moves waits, harmless, until one of them turns
// dynamic; then it holds that body at its rest length, taken where the spring was placed.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace physics_test {
namespace {

using engine::RigidbodyType2D;

TEST_F(PhysicsScene, ASpringBetweenTwoKinematicBodiesWaitsForADynamicOne) {
    auto* anchor = Make("Anchor", {0, 0})->AddComponent<engine::Rigidbody2D>();
    anchor->bodyType = RigidbodyType2D::Kinematic;
    engine::Object* weight = Make("Weight", {0, -1});
    weight->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    auto* body = weight->AddComponent<engine::Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    auto* spring = weight->AddComponent<engine::SpringJoint2D>();
    spring->connectedBody = anchor;
    spring->frequency = 2;
    spring->dampingRatio = 0.5f;
    Steps(10);
    EXPECT_FALSE(spring->IsConnected());
    EXPECT_NEAR(spring->distance, 1, 1e-3f) << "measured where it was placed";
    const engine::Vec3 still = weight->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(still.x) && std::isfinite(still.y));
    EXPECT_EQ(still, (engine::Vec3{0, -1, 0}));

    body->bodyType = RigidbodyType2D::Dynamic;
    Steps(1);
    EXPECT_TRUE(spring->IsConnected());
    Steps(200);
    const float y = weight->GetTransform().Position().y;
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_LT(y, -1) << "stretched under its weight";
    EXPECT_GT(y, -4) << "held, not falling away";
}

}  // namespace
}  // namespace physics_test
