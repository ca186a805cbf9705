// When queries and steps see collider edits and moves: at once for queries, by the step for Box2D.
#include "engine/physics/PhysicsScene.h"

namespace {

using engine::Vec2;
using physics_test::PhysicsScene;

// True when a ray straight down through `at` (from 3 above, `length` long) meets a solid.
bool SolidBelow(engine::Physics2D& physics, Vec2 at, float length = 5) {
    return static_cast<bool>(physics.Raycast(at + Vec2{0, 3}, {0, -1}, length, engine::QueryFilter({~0u}, false)));
}

// A box far below stretches the world, so 500-unit rays are not cut short and search Box2D's
// broad-phase tree (which lags behind moves until the step) instead of the query grid.
class PhysicsSync : public PhysicsScene {
protected:
    void SetUp() override { Box("Far", {50, -600}, {1, 1}); }
};

// An edit of a settled collider at the origin (1 x 1 before it), then a probe before any step.
struct EditCase {
    const char* name;
    engine::Collider2D* (*make)(engine::Object&);
    void (*edit)(engine::Collider2D&);
    Vec2 probe;
    bool hitBefore, hitAfter;
};

engine::Collider2D* MakeBox(engine::Object& o) { return o.AddComponent<engine::BoxCollider2D>(); }
engine::Collider2D* MakeCircle(engine::Object& o) { return o.AddComponent<engine::CircleCollider2D>(); }
engine::Collider2D* MakeEdge(engine::Object& o) { return o.AddComponent<engine::EdgeCollider2D>(); }
engine::Collider2D* MakeSquare(engine::Object& o) {
    auto* polygon = o.AddComponent<engine::PolygonCollider2D>();
    polygon->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    return polygon;
}
template <class T>
T& As(engine::Collider2D& c) {
    return static_cast<T&>(c);
}

class PhysicsFieldEdits : public PhysicsSync, public testing::WithParamInterface<EditCase> {};

TEST_P(PhysicsFieldEdits, NextQuerySeesTheEditWithoutAStep) {
    const EditCase& c = GetParam();
    engine::Collider2D* collider = c.make(*Make("Shape", {0, 0}));
    Steps(2);
    EXPECT_EQ(SolidBelow(physics, c.probe), c.hitBefore);
    c.edit(*collider);
    EXPECT_EQ(SolidBelow(physics, c.probe), c.hitAfter);
    EXPECT_EQ(SolidBelow(physics, c.probe, 500), c.hitAfter) << "through the broad-phase tree";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFieldEdits,
    testing::Values(
        EditCase{"BoxSize", MakeBox, [](engine::Collider2D& c) { As<engine::BoxCollider2D>(c).SetSize({4, 1}); },
                 {1.5f, 0}, false, true},
        EditCase{"Offset", MakeBox, [](engine::Collider2D& c) { c.SetOffset({2, 0}); }, {0, 0}, true, false},
        EditCase{"CircleRadius", MakeCircle,
                 [](engine::Collider2D& c) { As<engine::CircleCollider2D>(c).SetRadius(2); }, {1.5f, 0}, false, true},
        EditCase{"PolygonPoints", MakeSquare,
                 [](engine::Collider2D& c) {
                     As<engine::PolygonCollider2D>(c).SetPoints({{-3, -0.5f}, {3, -0.5f}, {3, 0.5f}, {-3, 0.5f}});
                 },
                 {2, 0}, false, true},
        EditCase{"EdgePoints", MakeEdge,
                 [](engine::Collider2D& c) { As<engine::EdgeCollider2D>(c).SetPoints({{-3, 0}, {3, 0}}); }, {2, 0},
                 false, true},
        EditCase{"Trigger", MakeBox, [](engine::Collider2D& c) { c.SetTrigger(true); }, {0, 0}, true, false},
        EditCase{"PlainWriteThenMarkChanged", MakeBox,
                 [](engine::Collider2D& c) {
                     As<engine::BoxCollider2D>(c).size = {4, 1};
                     c.MarkChanged();
                 },
                 {1.5f, 0}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Data loaders add a collider, then write its fields: the first query already sees them.
TEST_F(PhysicsScene, PlainWritesRightAfterAddingAreSeenByTheFirstQuery) {
    auto* box = Make("Loaded", {0, 0})->AddComponent<engine::BoxCollider2D>();
    box->size = {4, 1};
    box->offset = {0, 1};
    EXPECT_TRUE(SolidBelow(physics, {1.5f, 1}));
    EXPECT_FALSE(physics.Raycast({0, -3}, {0, 1}, 2.6f)) << "the 1 x 1 box it was built as";
}

// A static collider (no body) moved by a script, queried at once by short rays (query grid)
// and long ones (broad-phase tree, where Box2D still has it at the old place until the step).
struct MoveCase {
    const char* name;
    float rayLength;
    bool turned;  // a quarter turn first: the moved box must keep it
};

class PhysicsStaticMoves : public PhysicsSync, public testing::WithParamInterface<MoveCase> {};

TEST_P(PhysicsStaticMoves, NextQuerySeesTheMoveAndTheStepCarriesBodiesThere) {
    const MoveCase& c = GetParam();
    auto* door = Box("Door", {0, 0}, {1, 4});
    if (c.turned) door->GetTransform().SetEulerAngles({0, 0, 90});
    Steps(2);
    engine::Transform& t = door->GetTransform();
    for (float x : {20.0f, 30.0f}) {  // the second move comes after a query took the first
        t.SetPosition({x, 0});
        EXPECT_TRUE(SolidBelow(physics, {x, 0}, c.rayLength)) << x;
        EXPECT_FALSE(SolidBelow(physics, {0, 0}, c.rayLength)) << x;
        EXPECT_EQ(SolidBelow(physics, {x + 1.5f, 0}, c.rayLength), c.turned) << x;
        EXPECT_FALSE(SolidBelow(physics, {x - 10, 0}, c.rayLength)) << x;
    }
    EXPECT_EQ(physics.OverlapBoxAll({30, 0}, {0.2f, 0.2f}).size(), 1u);
    EXPECT_EQ(Names(physics.OverlapBoxAll({0, 0}, {300, 300})), (std::vector<std::string>{"Door"})) << "tree";
    EXPECT_TRUE(physics.OverlapBoxAll({20, 0}, {0.2f, 0.2f}).empty());

    // Crates dropped at the old and the new place: only the new one holds.
    float top = c.turned ? 0.5f : 2;
    auto drop = [&](const char* name, float x) {
        Box(name, {x, top + 1}, {0.5f, 0.5f})->GetObject().AddComponent<engine::Rigidbody2D>();
        return world.Find(name);
    };
    engine::Object* held = drop("Held", 30);
    engine::Object* falls = drop("Falls", 0);
    Steps(60);
    EXPECT_NEAR(held->GetTransform().Position().y, top + 0.25f, 0.03f);
    EXPECT_LT(falls->GetTransform().Position().y, -3);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsStaticMoves,
                         testing::Values(MoveCase{"ShortRays", 5, false}, MoveCase{"LongRays", 500, false},
                                         MoveCase{"TurnedShortRays", 5, true}, MoveCase{"TurnedLongRays", 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the collisions its object receives.
class ContactLog : public engine::Behaviour, public engine::ICollisionHandler {
public:
    int enters = 0, exits = 0;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++enters; }
    void OnCollisionExit2D(const engine::Collision2D&) override { ++exits; }
};

// A plain write to isTrigger of a floor in contact ends the contact in the very next step.
TEST_F(PhysicsScene, PlainTriggerWriteEndsTheContactAtTheNextStep) {
    auto* floor = Box("Floor", {0, 0}, {4, 1});
    auto* crate = Box("Crate", {0, 1.5f}, {1, 1});
    auto* rb = crate->GetObject().AddComponent<engine::Rigidbody2D>();
    auto* log = crate->GetObject().AddComponent<ContactLog>();
    Steps(60);
    ASSERT_EQ(log->enters, 1);
    float rest = rb->Position().y;
    floor->isTrigger = true;
    Steps(1);
    EXPECT_EQ(log->exits, 1);
    Steps(10);
    EXPECT_LT(rb->Position().y, rest - 0.05f);
}

}  // namespace
