// Rigid bodies, collisions, springs, convex pieces and the debug list.
#include <cmath>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/SpringJoint2D.h"

namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using physics_test::PhysicsScene;

class PhysicsBodies : public PhysicsScene {
protected:
    // Box comes first and supplies the collider, a unit square centred on the given point; the
    // body is then added to the same object and takes that collider over.
    Rigidbody2D* Crate(Vec2 at, float mass = 1) {
        auto* rb = Box("Crate", at, {1, 1})->GetObject().AddComponent<Rigidbody2D>();
        rb->mass = mass;
        return rb;
    }
};

struct ForceCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*push)(Rigidbody2D&);
    Vec2 velocity;   // after one step, mass 2, no gravity
    float spinSign;  // sign of the angular velocity (0: none)
};

class PhysicsForceTable : public PhysicsBodies, public testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceTable, OneStepChangesVelocity) {
    const ForceCase& c = GetParam();
    physics.SetGravity({0, 0});
    Rigidbody2D* rb = Crate({0, 0}, 2);
    // Without drag the spin after the step comes from the push alone.
    rb->angularDrag = 0;
    rb->GetTransform().SetRotation(engine::Quat::Euler(0, 180, 0));  // faces left
    // Steps once before pushing, so the mirrored rotation is already part of the simulation when
    // the relative force is applied.
    Steps(1);
    c.push(*rb);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(rb->Velocity().y, c.velocity.y, 1e-4f);
    float spin = rb->AngularVelocity();
    // Cases without spin must give exactly zero; the others are checked for direction and a small
    // minimum, not for an exact value.
    if (c.spinSign == 0) EXPECT_EQ(spin, 0);
    else EXPECT_GT(spin * c.spinSign, 0.01f);
}

// A step lasts 0.02 s, so a force of 10 on mass 2 gives 10 / 2 * 0.02 = 0.1, while an impulse acts
// at once and gives 10 / 2 = 5. A push to the right half a unit above the centre turns the body
// clockwise, which is negative. The half turn about y makes the relative force point left.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsForceTable,
    testing::Values(
        ForceCase{"Force", [](Rigidbody2D& rb) { rb.AddForce({10, 0}); }, {0.1f, 0}, 0},
        ForceCase{"Impulse", [](Rigidbody2D& rb) { rb.AddForce({0, 10}, ForceMode2D::Impulse); }, {0, 5}, 0},
        ForceCase{"RelativeForceFollowsMirror", [](Rigidbody2D& rb) { rb.AddRelativeForce({10, 0}); }, {-0.1f, 0}, 0},
        ForceCase{"ForceAtPointAboveTurns", [](Rigidbody2D& rb) { rb.AddForceAtPosition({10, 0}, {0, 0.5f}); },
                  {0.1f, 0}, -1},
        ForceCase{"Torque", [](Rigidbody2D& rb) { rb.AddTorque(1); }, {0, 0}, 1},
        ForceCase{"FixedRotationIgnoresTorque",
                  [](Rigidbody2D& rb) {
                      rb.fixedRotation = true;
                      rb.AddTorque(1);
                  },
                  {0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, GravityScaleAndTypeSwitches) {
    Rigidbody2D* rb = Crate({0, 10});
    Steps(10);
    float fallen = 10 - rb->GetTransform().Position().y;
    // Ten steps are 0.2 s, so the formula gives about 0.196. The solver advances in discrete steps
    // and lands nearer 0.216, which the tolerance allows for.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.2f * 0.2f, 0.05f);  // written back to the transform
    // The type is a plain field, so switching it on a live body has to be picked up without any
    // further call.
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->SetVelocity({1, 0});
    Vec2 at = rb->Position();
    Steps(10);
    EXPECT_NEAR(rb->Position().y, at.y, 1e-5f);  // no gravity on a kinematic body
    EXPECT_NEAR(rb->Position().x, at.x + 0.2f, 1e-4f);
    rb->bodyType = RigidbodyType2D::Dynamic;
    rb->gravityScale = 0;
    rb->SetVelocity({0, 0});
    at = rb->Position();
    Steps(10);
    EXPECT_NEAR(rb->Position().y, at.y, 1e-5f);
    rb->bodyType = RigidbodyType2D::Static;
    // A static body ignores forces, so its velocity must still read zero after the steps.
    rb->AddForce({100, 0});
    Steps(2);
    EXPECT_EQ(rb->Velocity(), Vec2{});
}

TEST_F(PhysicsBodies, TransformWritesMoveTheBody) {
    Rigidbody2D* rb = Crate({0, 0});
    rb->gravityScale = 0;
    rb->angularDrag = 0;
    // Degrees per second: at 90, a step of 0.02 s turns the crate by 1.8 degrees.
    rb->SetAngularVelocity(90);
    Steps(5);
    // Position and rotation written from outside win over the simulated ones, but the spin carries
    // on. The angle therefore reads 1.8 after the next step, not the 10.8 that six uninterrupted
    // steps would give.
    rb->GetTransform().SetPosition({5, 5});
    rb->GetTransform().SetRotation(engine::Quat::Identity());
    Steps(1);
    EXPECT_NEAR(rb->Position().x, 5, 1e-4f);
    EXPECT_NEAR(rb->GetTransform().EulerAngles().z, 90 * 0.02f, 0.01f);
}

TEST_F(PhysicsBodies, BodyAddedLaterCarriesExistingColliders) {
    auto* box = Box("Debris", {0, 5}, {1, 1});
    // This collider sits on a child object, so it has to find the body through its parent.
    auto* child = world.CreateObject("Part", &box->GetTransform())->AddComponent<engine::CircleCollider2D>();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    auto* rb = box->GetObject().AddComponent<Rigidbody2D>();
    // Attachment is checked before any step, so it must happen when the component is added and not
    // wait for the simulation.
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    EXPECT_EQ(child->AttachedRigidbody(), rb);
    Steps(10);
    EXPECT_LT(child->Bounds().Center().y, 5);
    rb->SetEnabled(false);  // back to static colliders where they stand
    float y = box->Bounds().Center().y;
    Steps(5);
    // Exact equality is intended: once static, the collider must not move at all.
    EXPECT_EQ(box->Bounds().Center().y, y);
    EXPECT_EQ(child->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsBodies, DisablingTheSupportDropsWhatStandsOnIt) {
    auto* platform = Box("Platform", {0, 0}, {4, 1});
    Rigidbody2D* rb = Crate({0, 1.5f});
    Steps(200);  // long enough to settle and, were sleeping on, to fall asleep
    float rest = rb->Position().y;
    // The platform's top is at 0.5 and the crate's half height is 0.5, so it rests at 1.0, give or
    // take the solver's contact slop.
    EXPECT_NEAR(rest, 1.0f, 0.03f);
    platform->SetEnabled(false);
    Steps(10);
    EXPECT_LT(rb->Position().y, rest - 0.05f);
}

// Records collisions; on the first enter it turns its body kinematic, adds a collider and
// destroys a bystander, which Box2D forbids inside its own callbacks.
class Impact : public engine::Behaviour, public engine::ICollisionHandler {
public:
    int enters = 0, stays = 0, exits = 0;
    Vec2 normal;
    // A Ref and not a raw pointer, so the test can ask after the destruction whether the object is
    // still there.
    engine::Ref<engine::Object> bystander;
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // Later enters are still counted but change nothing, so the body switch, the new trigger
        // and the destruction happen once.
        if (enters++ > 0) return;
        normal = c.normal;
        auto* rb = GetComponent<Rigidbody2D>();
        rb->bodyType = RigidbodyType2D::Kinematic;
        rb->SetVelocity({0, 0});
        GetObject().AddComponent<engine::CircleCollider2D>()->isTrigger = true;
        GetWorld().Destroy(bystander.Get());
    }
    void OnCollisionStay2D(const engine::Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const engine::Collision2D&) override { ++exits; }
};

TEST_F(PhysicsBodies, HandlersMayChangeBodiesInsideTheCallback) {
    Box("Ground", {0, 0}, {10, 1});
    Rigidbody2D* rb = Crate({0, 3});
    auto* impact = rb->GetObject().AddComponent<Impact>();
    impact->bystander = world.CreateObject("Bystander");
    // Stops at the first contact instead of assuming a step count. The crate falls 2 units, which
    // takes roughly 32 steps, and the limit of 100 keeps a missed contact from hanging the test.
    for (int i = 0; i < 100 && impact->enters == 0; ++i) Steps(1);
    ASSERT_EQ(impact->enters, 1);
    EXPECT_NEAR(impact->normal.y, 1, 1e-3f);  // pushes the crate up, away from the ground
    // Leaves a few steps for the changes made in the callback to take effect and for the old
    // contact to end.
    Steps(3);
    EXPECT_FALSE(impact->bystander);
    // A kinematic body makes no contact with static ground: the contact ends.
    EXPECT_EQ(impact->exits, 1);
    EXPECT_EQ(rb->Velocity(), Vec2{});
}

TEST_F(PhysicsBodies, CollisionStaysOncePerStepAndLayerMatrixStopsContacts) {
    // The last argument is the layer. The crate stays on layer 0, so the pair 0 and 4 is the one
    // switched off further down.
    Box("Ground", {0, 0}, {10, 1}, 4);
    Rigidbody2D* rb = Crate({0, 1.01f});
    struct Counter : engine::Behaviour, engine::ICollisionHandler {
        int enters = 0, stays = 0;
        void OnCollisionEnter2D(const engine::Collision2D&) override { ++enters; }
        void OnCollisionStay2D(const engine::Collision2D&) override { ++stays; }
    };
    auto* counter = rb->GetObject().AddComponent<Counter>();
    Steps(20);
    EXPECT_EQ(counter->enters, 1);
    // The crate starts 0.01 above its resting height, so the first steps pass without contact; 15
    // of 20 leaves room for that while still showing about one stay per step.
    EXPECT_GE(counter->stays, 15);
    // The contact already exists at this point, so the change must also end standing contacts, not
    // just prevent new ones.
    physics.IgnoreLayerCollision(0, 4);
    Steps(40);
    EXPECT_LT(rb->Position().y, 0);  // fell through
}

TEST_F(PhysicsBodies, SpringHoldsUntilDisabled) {
    Rigidbody2D* rb = Crate({0, -2});
    auto* spring = rb->GetObject().AddComponent<engine::SpringJoint2D>();
    spring->frequency = 3;
    spring->dampingRatio = 1;
    spring->SetEnabled(false);
    spring->SetEnabled(true);  // re-enabled: connects again
    // Set after the spring was enabled again but before the first step, and it still counts: the
    // distance checked below is the gap of 2 between this anchor and the crate at y = -2.
    spring->connectedAnchor = {0, 0};
    Steps(1);
    EXPECT_TRUE(spring->IsConnected());
    EXPECT_NEAR(spring->distance, 2, 1e-3f);
    Steps(100);
    float hang = rb->Position().y;
    // At 3 Hz the sag is about 9.81 / (2 * pi * 3)^2, or 0.03, so the crate hangs near -2.03, well
    // inside the limit.
    EXPECT_GT(hang, -3);  // stretched a little under its weight, then still
    spring->SetEnabled(false);
    EXPECT_FALSE(spring->IsConnected());
    Steps(25);
    // 25 steps are half a second of free fall, about 1.2 units, just enough to clear the required
    // 1.
    EXPECT_LT(rb->Position().y, hang - 1);
}

TEST_F(PhysicsScene, ConcavePolygonSplitsIntoSmallConvexPieces) {
    // A comb: twelve corners, three teeth pointing up.
    std::vector<Vec2> comb{{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Polygon("Comb", {0, 0}, comb);
    // Switched on before the cast so that the ray is recorded along with the shapes.
    physics.SetDebugView(true);
    physics.Raycast({-1, 0.5f}, {1, 0}, 10);
    float area = 0;
    int pieces = 0;
    for (const auto& shape : physics.DebugShapes()) {
        if (shape.kind != engine::DebugShape2D::Kind::Polygon) continue;
        ++pieces;
        // Box2D's default limit is eight corners per polygon, so the twelve-cornered outline
        // cannot be a single shape even apart from being concave.
        EXPECT_LE(shape.points.size(), 8u);
        for (size_t i = 0; i < shape.points.size(); ++i) {
            Vec2 a = shape.points[i], b = shape.points[(i + 1) % shape.points.size()];
            // Shoelace formula, with the modulo closing the outline from the last corner to the
            // first. The sum is signed, so pieces must run counterclockwise to add up.
            area += (a.x * b.y - b.x * a.y) * 0.5f;
        }
    }
    EXPECT_GT(pieces, 1);
    // The base is 5 by 1 and the three teeth are 1 by 1, which makes 8. Overlapping pieces would
    // exceed it and gaps would fall short.
    EXPECT_NEAR(area, 8, 1e-3f);
    EXPECT_EQ(physics.DebugShapes().back().kind, engine::DebugShape2D::Kind::Ray);
    // The point lies above the base and between the teeth at x 0 to 1 and 2 to 3. A convex hull
    // around the whole comb would report a hit here.
    EXPECT_FALSE(physics.OverlapCircle({1.5f, 1.8f}, 0.1f));  // between two teeth
    EXPECT_TRUE(physics.OverlapCircle({2.5f, 1.8f}, 0.1f));
    physics.SetDebugView(false);
    EXPECT_TRUE(physics.DebugShapes().empty());
}

}  // namespace
