// Ray, segment, circle and box queries: order, distances, normals, inside hits and visibility.
#include <cmath>

#include "engine/physics/PhysicsScene.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;
using physics_test::PhysicsScene;

// Scene: A = box 2x2 at the origin; B = box 2x2 at (3,0); C = box 2x2 at (3.5,0) overlapping B;
// Stairs = one polygon of three steps, split into several convex pieces (a merged tile strip).
class PhysicsRays : public PhysicsScene {
protected:
    // Each box is given by centre and full size, so A spans x -1 to 1, B 2 to 4 and C 2.5 to 4.5,
    // all with y from -1 to 1. Most expected distances below follow from these faces.
    void SetUp() override {
        Box("A", {0, 0}, {2, 2});
        Box("B", {3, 0}, {2, 2});
        Box("C", {3.5f, 0}, {2, 2});
        // The points are relative to (0,-10). In world terms the treads lie at y = -9 for x 0 to
        // 2, y = -8 for x 2 to 4 and y = -7 for x 4 to 6.
        Polygon("Stairs", {0, -10}, {{0, 0}, {6, 0}, {6, 3}, {4, 3}, {4, 2}, {2, 2}, {2, 1}, {0, 1}});
    }
};

struct RayCase {
    const char* name;
    Vec2 origin, direction;
    float distance;
    std::vector<std::string> hits;  // nearest first
    // Compared only when at least one hit comes back, so a row with no hits can leave this and the
    // normal at any value.
    float firstDistance;
    Vec2 firstNormal;
};

// Each row runs as its own test on a freshly built copy of the PhysicsRays scene.
class PhysicsRayTable : public PhysicsRays, public testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRayTable, HitsOrderDistanceAndNormal) {
    const RayCase& c = GetParam();
    auto hits = physics.RaycastAll(c.origin, c.direction, c.distance);
    EXPECT_EQ(Names(hits), c.hits);
    // Everything below reads hits[0], which a row such as Miss does not have.
    if (hits.empty()) return;
    EXPECT_NEAR(hits[0].distance, c.firstDistance, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, c.firstNormal.x, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, c.firstNormal.y, 1e-4f);
    // Equal neighbours are allowed: a ray starting inside both B and C gets distance 0 from each.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    // The closest-hit query agrees with the head of the sorted list.
    auto closest = physics.Raycast(c.origin, c.direction, c.distance);
    // An assert rather than an expect, so the test stops here instead of reading the fields of a
    // miss.
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest.collider, hits[0].collider);
    EXPECT_NEAR(closest.distance, hits[0].distance, 1e-4f);
}

// FromOutside starts at x = -5 and meets A's left face at -1, hence 4. ShortStopsBeforeFar ends at
// -5 + 6.5 = 1.5, before B's face at 2. A ray that starts inside a shape reports distance 0 and a
// normal against its direction. DownOntoSteps falls from y = -5 to the tread at -8, hence 3. The
// two seam rows expect Stairs once, though the ray can cross several of its convex pieces.
// UnlimitedLengthReachesFar drops from 50 to the tops of B and C at 1, so both tie at 49 and keep
// their creation order.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRayTable,
    testing::Values(
        RayCase{"FromOutside", {-5, 0}, {1, 0}, 20, {"A", "B", "C"}, 4, {-1, 0}},
        RayCase{"FromInsideReportsZero", {0, 0}, {1, 0}, 20, {"A", "B", "C"}, 0, {-1, 0}},
        RayCase{"InsideTwoOverlapping", {3.2f, 0}, {1, 0}, 20, {"B", "C"}, 0, {-1, 0}},
        RayCase{"ShortStopsBeforeFar", {-5, 0}, {1, 0}, 6.5f, {"A"}, 4, {-1, 0}},
        RayCase{"Miss", {-5, 5}, {1, 0}, 20, {}, 0, {}},
        RayCase{"AlongTopEdgeGrazesCorner", {-5, 1}, {1, 0}, 20, {"A", "B", "C"}, 4, {-1, 0}},
        RayCase{"DownOntoSteps", {3, -5}, {0, -1}, 20, {"Stairs"}, 3, {0, 1}},
        RayCase{"AcrossStepSeamsOneHit", {-1, -9.5f}, {1, 0}, 20, {"Stairs"}, 1, {-1, 0}},
        RayCase{"InsideStepsAtSeam", {2, -9.5f}, {1, 0}, 20, {"Stairs"}, 0, {-1, 0}},
        RayCase{"UnlimitedLengthReachesFar", {3, 50}, {0, -1}, engine::Physics2D::kUnlimited,
                {"B", "C", "Stairs"}, 49, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The twins fill the same space and both queries start inside them, so distance cannot separate
// them and only creation order is left. The single-hit ray has to pick the same winner as the full
// list.
TEST_F(PhysicsRays, TiesBreakByCreationOrder) {
    Box("Twin1", {20, 0}, {2, 2});
    Box("Twin2", {20, 0}, {2, 2});
    EXPECT_EQ(Names(physics.RaycastAll({20, 0}, {0, 1}, 5)), (std::vector<std::string>{"Twin1", "Twin2"}));
    EXPECT_EQ(physics.Raycast({20, 0}, {0, 1}, 5).object->Name(), "Twin1");
    EXPECT_EQ(Names(physics.OverlapCircleAll({20, 0}, 0.1f)), (std::vector<std::string>{"Twin1", "Twin2"}));
}

TEST_F(PhysicsRays, LinecastCoversOnlyTheSegment) {
    // The segment ends at x = 2.4, past B's face at 2 but 0.1 short of C's at 2.5, so C must be
    // absent.
    auto hits = physics.LinecastAll({-5, 0}, {2.4f, 0});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"A", "B"}));
    // The fraction is relative to the whole segment: B's face is 7 units along a length of 7.4,
    // about 0.946.
    EXPECT_NEAR(hits[1].fraction, 7.0f / 7.4f, 1e-4f);
    EXPECT_NEAR(hits[1].point.x, 2, 1e-4f);
    // A segment of no length is a point test.
    EXPECT_EQ(Names(physics.LinecastAll({0.5f, 0.5f}, {0.5f, 0.5f})), (std::vector<std::string>{"A"}));
}

TEST_F(PhysicsRays, MaskAndTriggerSwitchFilter) {
    // Stands on layer 5 and covers x -3.5 to -2.5, so it is in front of A for a ray from x = -5.
    auto* sensor = Box("Sensor", {-3, 0}, {1, 4}, 5);
    sensor->isTrigger = true;
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}, 20).object->Name(), "Sensor");
    // With false as the filter's second value triggers are left out, and the ray goes on to A.
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}, 20, {engine::LayerMask::All(), false}).object->Name(), "A");
    // The mask is a set of layer bits; bit 5 alone keeps the sensor and drops the boxes on layer
    // 0.
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}, 20, engine::LayerMask{1u << 5}).object->Name(), "Sensor");
    // A query without an explicit filter skips this layer, so the sensor vanishes although
    // triggers still count.
    sensor->GetObject().SetLayer(engine::LayerTable::kIgnoreQueries);
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}, 20).object->Name(), "A");
}

// Hides the nearest box in two ways, first through its object and then through its collider. No
// step runs in between, so each query must notice the change by itself. The first hit moves from A
// to B and then to C.
TEST_F(PhysicsRays, InactiveObjectsAndDisabledCollidersAreInvisible) {
    world.Find("A")->SetActive(false);
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}, 20).object->Name(), "B");
    world.Find("B")->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(physics.Raycast({-5, 0}, {1, 0}, 20).object->Name(), "C");
}

// Moves made by game code earlier in the frame, before any physics step.
TEST_F(PhysicsRays, QueriesSeeTransformWritesOfTheSameFrame) {
    auto* actor = Box("Actor", {0, 20}, {1, 1});
    // Settles the collider first, so the loop tests moves of a known shape and not its first
    // appearance.
    Steps(1);
    for (float x : {10.0f, 12.0f, -30.0f}) {
        actor->GetTransform().SetPosition({x, 5});
        // The ray runs from y = 8 down to 3 and meets the actor's top at 5.5. Querying after every
        // move also covers a move that follows one already taken by a query.
        EXPECT_EQ(physics.Raycast({x, 8}, {0, -1}, 5).object->Name(), "Actor") << x;
        EXPECT_NEAR(actor->Bounds().Center().x, x, 1e-5f);
    }
    // Scale and a 180-degree turn about y apply to an offset shape.
    actor->offset = {1, 0};
    actor->GetTransform().SetLocalScale({2, 1, 1});
    // The x scale of 2 stretches both offset and size: the centre is -30 + 1 * 2 = -28 and the
    // width 1 * 2 = 2.
    EXPECT_NEAR(actor->Bounds().Center().x, -28, 1e-4f);
    EXPECT_NEAR(actor->Bounds().Size().x, 2, 1e-4f);
    actor->GetTransform().SetRotation(engine::Quat::Euler(0, 180, 0));
    // The half turn about y mirrors the scaled offset, giving -30 - 2 = -32.
    EXPECT_NEAR(actor->Bounds().Center().x, -32, 1e-4f);
    EXPECT_EQ(physics.Raycast({-32, 8}, {0, -1}, 5).object->Name(), "Actor");
}

// What a ray straight down through `at` meets first, or "" for nothing.
std::string HitBelow(engine::Physics2D& physics, Vec2 at) {
    // Starts 3 above the point and ends 2 below it, so a shape centred on the point is met from
    // outside. The hit's object is read only after the hit tests true.
    engine::RaycastHit2D hit = physics.Raycast(at + Vec2{0, 3}, {0, -1}, 5);
    return hit ? hit.object->Name() : "";
}

// A lever's script that moves a door (level geometry with no script of its own) twice and
// probes around it between the moves.
class DoorLever : public engine::Behaviour {
public:
    // Must be set before the first frame, since Update uses it without a null check.
    engine::Transform* door = nullptr;
    std::vector<std::string> seen;

protected:
    // Probes both the old and the new place after a move, so a shape left behind shows up as well
    // as one that has not arrived. Each frame adds five entries to seen.
    void Update() override {
        auto& physics = GetWorld().GetSystem<engine::Physics2D>();
        seen.push_back(HitBelow(physics, {40, 40}));
        door->SetPosition({50, 40});
        seen.push_back(HitBelow(physics, {40, 40}));
        seen.push_back(HitBelow(physics, {50, 40}));
        // Moved again after a query took the first move.
        door->SetPosition({60, 40});
        seen.push_back(HitBelow(physics, {50, 40}));
        seen.push_back(HitBelow(physics, {60, 40}));
    }
};

TEST_F(PhysicsRays, PlainColliderMovedByAnotherScriptIsSeenInTheSameFrame) {
    auto* door = Box("Door", {40, 40}, {1, 1});
    // Lets the door settle as a collider at rest before the lever exists. The single step further
    // down then runs Update once, which is why exactly five results are expected.
    Steps(3);
    auto* lever = world.CreateObject("Lever")->AddComponent<DoorLever>();
    lever->door = &door->GetTransform();
    Steps(1);
    EXPECT_EQ(lever->seen, (std::vector<std::string>{"Door", "", "Door", "", "Door"}));
}

// A collider two levels below a rig that may carry a body: moving, turning or re-parenting
// any ancestor moves the shape for the very next query.
struct RigCase {
    const char* name;
    bool hasBody;
    // Read only when hasBody is true; the NoBody row fills it with a value that has no effect.
    engine::RigidbodyType2D type;
};

class PhysicsRigMoves : public PhysicsScene, public testing::WithParamInterface<RigCase> {};

// Follows one plank through four changes above it: the rig moves, the rig turns, the arm shifts,
// and the plank gets a new parent. After each, one probe looks where the plank should be and
// another where it was. No step runs after the first two, so every answer comes from the query's
// own update.
TEST_P(PhysicsRigMoves, ChildColliderFollowsItsAncestorsAtOnce) {
    engine::Object* rig = Make("Rig", {0, 30});
    if (GetParam().hasBody) {
        auto* rb = rig->AddComponent<engine::Rigidbody2D>();
        rb->bodyType = GetParam().type;
        // Without this the Dynamic rig would fall during the two steps.
        rb->gravityScale = 0;
    }
    engine::Object* arm = world.CreateObject("Arm", &rig->GetTransform());
    engine::Object* plank = world.CreateObject("Plank", &arm->GetTransform());
    plank->GetTransform().SetLocalPosition({2, 0, 0});
    auto* box = plank->AddComponent<engine::BoxCollider2D>();
    Steps(2);
    // The collider belongs to the body on the rig, two levels up, when there is one.
    EXPECT_EQ(box->AttachedRigidbody() != nullptr, GetParam().hasBody);

    rig->GetTransform().SetPosition({20, 30});
    // The plank keeps its local (2,0), so the rig at (20,30) puts it at (22,30).
    EXPECT_EQ(HitBelow(physics, {22, 30}), "Plank");
    EXPECT_EQ(HitBelow(physics, {2, 30}), "");

    rig->GetTransform().SetRotation(engine::Quat::Euler(0, 0, 90));
    // A quarter turn about z takes the local (2,0) to (0,2), so the plank is now above the rig at
    // (20,32).
    EXPECT_EQ(HitBelow(physics, {20, 32}), "Plank");
    EXPECT_EQ(HitBelow(physics, {22, 30}), "");

    arm->GetTransform().SetLocalPosition({0, 5, 0});  // turned with the rig: 5 to the left
    EXPECT_EQ(HitBelow(physics, {15, 32}), "Plank");
    EXPECT_EQ(HitBelow(physics, {20, 32}), "");

    engine::Object* cart = Make("Cart", {50, 30});
    // With false the plank keeps its local position instead of its world one, so the cart at
    // (60,30) carries it to (62,30). The cart has no body, so the plank must also lose the rig's.
    plank->GetTransform().SetParent(&cart->GetTransform(), false);
    cart->GetTransform().SetPosition({60, 30});
    EXPECT_EQ(HitBelow(physics, {62, 30}), "Plank");
    EXPECT_EQ(HitBelow(physics, {15, 32}), "");
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PhysicsRigMoves,
    testing::Values(RigCase{"NoBody", false, engine::RigidbodyType2D::Static},
                    RigCase{"Dynamic", true, engine::RigidbodyType2D::Dynamic},
                    RigCase{"Kinematic", true, engine::RigidbodyType2D::Kinematic},
                    RigCase{"Static", true, engine::RigidbodyType2D::Static}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Overlaps ---------------------------------------------------------------------------------

struct OverlapCase {
    const char* name;
    Vec2 centre;
    float radius;
    std::vector<std::string> hits;
    // The point of the first hit closest to the centre, or the centre itself when it lies inside
    // the shape.
    Vec2 firstPoint;
};

class PhysicsCircleTable : public PhysicsScene, public testing::WithParamInterface<OverlapCase> {
protected:
    // The facing sides are the box's at x = 1 and the ball's at x = 3; the ball ends at x = 5.
    void SetUp() override {
        Box("Box", {0, 0}, {2, 2});
        Circle("Ball", {4, 0}, 1);
    }
};

TEST_P(PhysicsCircleTable, HitsAndClosestPoints) {
    const OverlapCase& c = GetParam();
    auto hits = physics.OverlapCircleAll(c.centre, c.radius);
    EXPECT_EQ(Names(hits), c.hits);
    if (hits.empty()) return;
    EXPECT_NEAR(hits[0].point.x, c.firstPoint.x, 1e-3f);
    EXPECT_NEAR(hits[0].point.y, c.firstPoint.y, 1e-3f);
    // Overlap hits carry distance 0 even when the closest point is away from the centre, so their
    // order cannot be read from this field.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(physics.OverlapCircle(c.centre, c.radius).collider, hits[0].collider);
}

// At x = 1.5 the box face is 0.5 away: radius 0.6 reaches it, 0.45 does not. SkinDoesNotCount
// leaves a gap of 0.005, which must stay a miss although Box2D gives polygons a thin skin. In
// BothNearestFirst the ball is 0.8 away and the box 1.2, so the later-created ball leads.
// WideFromFarAway reaches x = 0.5, just inside the box.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsCircleTable,
    testing::Values(OverlapCase{"CentreInsideBox", {0.5f, 0.2f}, 0.1f, {"Box"}, {0.5f, 0.2f}},
                    OverlapCase{"ReachesBoxFace", {1.5f, 0.3f}, 0.6f, {"Box"}, {1, 0.3f}},
                    OverlapCase{"JustShortOfFace", {1.5f, 0.3f}, 0.45f, {}, {}},
                    OverlapCase{"SkinDoesNotCount", {1.505f, 0}, 0.5f, {}, {}},
                    OverlapCase{"BothNearestFirst", {2.2f, 0}, 2, {"Ball", "Box"}, {3, 0}},
                    OverlapCase{"ZeroRadiusIsPoint", {4.5f, 0}, 0, {"Ball"}, {4.5f, 0}},
                    // Wide enough to search the broad phase instead of the cells.
                    OverlapCase{"WideFromFarAway", {30, 0}, 29.5f, {"Ball", "Box"}, {5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, ZeroWidthBoxIsASegment) {
    Box("Wall", {0, 0}, {1, 1});
    Box("Far", {5, 0}, {1, 1});
    auto hits = physics.OverlapBoxAll({0, 2}, {0, 5});  // crosses the wall's top
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Wall"}));
    EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-4f);
    EXPECT_TRUE(physics.OverlapBoxAll({0, 2}, {0, 2}).empty());  // ends above the wall
    // With both sides zero the box shrinks to a point, here inside the wall.
    EXPECT_EQ(Names(physics.OverlapBoxAll({0.2f, 0}, {0, 0})), (std::vector<std::string>{"Wall"}));
    // The box spans x -0.5 to 5.5. Both near faces are 2 from its centre, so creation order puts
    // Wall first.
    EXPECT_EQ(Names(physics.OverlapBoxAll({2.5f, 0}, {6, 0.5f})), (std::vector<std::string>{"Wall", "Far"}));
    // A turned box: 45 degrees reaches the wall's corner region.
    EXPECT_TRUE(physics.OverlapBox({1.2f, 1.2f}, {2, 0.2f}, 45));
    // At 45 degrees the long axis points at the wall's corner (0.5,0.5) and its end reaches about
    // (0.49,0.49). At -45 it runs past that corner, roughly 0.9 away.
    EXPECT_FALSE(physics.OverlapBox({1.2f, 1.2f}, {2, 0.2f}, -45));
}

TEST_F(PhysicsScene, DegenerateBoxColliderIsASegmentAndBadPolygonIsReported) {
    Box("Flat", {0, 0}, {2, 0});
    EXPECT_EQ(physics.Raycast({0, 3}, {0, -1}, 5).object->Name(), "Flat");
    // Has to exist before the polygon is built, because the error is logged during that call.
    testing_support::LogCapture log;
    auto* bow = Polygon("Bowtie", {10, 0}, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "crosses itself"));
    // Two edges cross at (11,1) in world space. The ray passes right through that spot and must
    // find nothing, so the rejected outline leaves no shape to hit.
    EXPECT_FALSE(physics.Raycast({11, 3}, {0, -1}, 5));
    EXPECT_FALSE(bow->AttachedRigidbody());
}

}  // namespace
