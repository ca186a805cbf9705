// A collider or body removed after its body moved and was synced at once (a velocity set right
// after the move), before the next physics step: the step must not touch what is gone.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {
namespace {

struct RemovalCase {
    const char* name;
    bool removeBody;  // the whole object (body and collider) or only the collider
};
class Removal : public PhysicsScene, public testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, AfterAMoveSyncedAtOnceLeavesTheNextStepSound) {
    engine::BoxCollider2D* box = Box("Mover", {0, 0}, {1, 1});
    auto* body = box->GetObject().AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    Steps(1);
    box->GetTransform().SetPosition({3, 0, 0});
    body->SetVelocity({0, 0});
    if (GetParam().removeBody)
        world.Destroy(&box->GetObject());
    else
        world.Destroy(box);
    world.Step(0.001f);  // removal at the end of a frame without a physics step
    Steps(2);
    EXPECT_FALSE(physics.Raycast({3, 5}, {0, -1}, 10)) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(Table, Removal,
                         testing::Values(RemovalCase{"the collider alone", false}, RemovalCase{"the whole object", true}));

}  // namespace
}  // namespace physics_test
