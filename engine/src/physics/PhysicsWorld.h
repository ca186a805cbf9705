// Inside the physics module: the Box2D world, bindings of components to bodies, shared maths.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "physics/QueryGrid.h"

namespace engine::detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

/// A 2D affine map: linear part (columns (a, c) and (b, d)) plus translation.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;
    Vec2 t;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y}; }
    /// Planar part of a 3D placement.
    static Affine2 Of(const Mat34& m) { return {m.c0.x, m.c1.x, m.c0.y, m.c1.y, {m.t.x, m.t.y}}; }
    /// How much the map stretches lengths at most.
    float MaxStretch() const;
};

/// A rigid planar placement (position and angle) and what is left of the map after it.
struct Placement2D {
    Vec2 position;
    float angle = 0;  // radians
    Vec2 scale{1, 1};  // x may be negative (mirrored); y is never negative
    /// Splits a planar map into rotation and scale; mirroring always goes to x.
    static Placement2D Of(const Affine2& m);
    /// The map from world space into this placement's frame, composed with `m`.
    Affine2 Relative(const Affine2& m) const;
};

/// Shapes of a collider in its local space, before placement.
struct LocalGeometry {
    struct Circle {
        Vec2 centre;
        float radius;
    };
    std::vector<std::vector<Vec2>> polygons;  // convex, at most 8 corners each
    std::vector<Circle> circles;
    std::vector<std::pair<Vec2, Vec2>> edges;
};

/// Convex pieces of a simple polygon (any winding), at most `maxCorners` each; empty when the
/// outline is degenerate or crosses itself.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxCorners);

/// How a placement differs from the one captured: not at all, by the transform's own local
/// position alone (so only the world position moved), in any other way, or in its chain of
/// ancestors.
enum class PlacementChange { None, Moved, Reshaped, Reparented };

/// The local placements of a transform and its ancestors up to (not including) `stop`, so a
/// cheap comparison tells whether the world placement may have changed.
class PlacementCache {
public:
    PlacementChange Compare(const Transform& from, const Transform* stop) const;
    void Capture(const Transform& from, const Transform* stop);

private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> links_;
};

/// The Box2D transform of a body placed at `p`.
inline b2Transform FrameOf(const Placement2D& p) { return {ToB2(p.position), b2Rot(p.angle)}; }

// Queries read a collider's placement from its binding (`frame`, `boxes`), never from Box2D, so a
// move costs a grid update only; the Box2D body follows before the next step ("stale" till then).
struct ColliderBinding {
    PhysicsWorld* world = nullptr;    // while live
    b2Body* ownBody = nullptr;        // the static body of a collider without a rigid body
    Rigidbody2D* body = nullptr;      // the rigid body it rides on, or null
    std::vector<b2Fixture*> fixtures;
    std::vector<b2AABB> boxes;        // world box of each fixture, as queries see it
    b2Transform frame = {b2Vec2_zero, b2Rot(0)};  // world transform the fixtures' shapes are in
    float frameAngle = 0;             // own static body: the angle of `frame`, for Box2D
    PlacementCache cache;
    GridSlot slot;
    Vec2 builtOffset;
    Vec2 builtScale{1, 1};            // own static body: the scale its shapes were built for
    bool sensor = false;
    bool live = false;                // in the physics world (enabled on an active object)
    bool stale = false;               // Box2D's proxies lag behind `frame`
    bool marked = false;              // fields to be checked at the next sync
    size_t listIndex = 0;
    std::uint32_t queryStamp = 0;
    std::uint32_t queryIndex = 0;
};

struct BodyBinding {
    b2Body* body = nullptr;
    size_t listIndex = 0;
    PlacementCache cache;
    Placement2D placement;  // of the object, as last synced; the Box2D body lags while stale
    float appliedMass = -1;
    bool stale = false;
};

/// The Box2D side of a Physics2D.
struct PhysicsWorld : b2ContactFilter, b2ContactListener {
    PhysicsWorld(Physics2D& owner, World& scene);
    ~PhysicsWorld() override;

    /// The physics state of a component, for the module's own free functions.
    static ColliderBinding& Binding(const Collider2D& c) { return *c.binding_; }
    static BodyBinding& Binding(const Rigidbody2D& rb) { return *rb.binding_; }

    Physics2D& owner;
    World& scene;  // the game world whose moved transforms this one follows
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* groundBody = nullptr;  // anchor of springs without a connected body
    std::vector<Collider2D*> colliders;  // live colliders in registration order
    std::vector<Rigidbody2D*> bodies;
    std::vector<SpringJoint2D*> joints;
    std::vector<Collider2D*> marked;          // fields possibly written since the last sync
    std::vector<Ref<Transform>> movedTransforms;  // the last batch of moved transforms; storage kept
    std::vector<Collider2D*> staleColliders;  // may hold entries no longer stale
    std::vector<Rigidbody2D*> staleBodies;
    b2AABB extent{{0, 0}, {0, 0}};
    QueryGrid grid;
    std::uint32_t queryStamp = 0;

    // --- Membership (components call these from OnEnable / OnDisable) -------------------
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddJoint(SpringJoint2D& j);
    void RemoveJoint(SpringJoint2D& j);

    // --- Keeping Box2D in step with transforms and fields ---------------------------------
    /// Finds the body a collider rides on and rebuilds its fixtures there.
    void Attach(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    /// A body's fields, then its placement, with its Box2D body brought up to date.
    void SyncBody(Rigidbody2D& rb);
    void SyncBodyFields(Rigidbody2D& rb);
    void SyncBodyPlacement(Rigidbody2D& rb);
    /// A collider's trigger flag and shape fields; its placement too when it may have moved.
    void SyncCollider(Collider2D& c, bool mayHaveMoved);
    /// Box2D's sensor flag after a write to isTrigger.
    void SyncSensor(Collider2D& c);
    /// What every query needs first: the bodies and colliders on transforms written since the
    /// last sync and below them, and the colliders marked as edited. Costs what changed, not
    /// what exists.
    void SyncMoved();
    void SyncBelow(Transform& t);
    /// Checks the collider's fields at the next sync.
    void Mark(Collider2D& c);
    /// What a step needs first: SyncMoved, body fields, sensor flags of contacts, Box2D bodies
    /// moved to their placements, springs.
    void PrepareStep();
    /// PrepareStep, with every collider's fields checked too.
    void SyncAll();
    /// Box2D bodies moved to where queries already see them.
    void Flush();
    void FlushBody(Rigidbody2D& rb);
    void MarkStale(Collider2D& c);
    void MarkStale(Rigidbody2D& rb);
    /// Calls visit(collider) for each collider whose Box2D proxies lag (tree searches skip them).
    template <class Visit>
    void ForEachStale(Visit visit) {
        for (Collider2D* c : staleColliders)
            if (c->binding_->stale) visit(*c);
    }
    /// True when tree searches must skip the collider (ForEachStale covers it).
    static bool IsStale(const Collider2D& c) { return c.binding_->stale; }
    void ApplyMass(Rigidbody2D& rb);
    void ConnectJoints();
    void Connect(SpringJoint2D& j);
    void DisconnectJoints(const Rigidbody2D& rb);
    void Grow(const b2AABB& box);
    /// Files the collider in the query grid where its shapes now are.
    void Place(Collider2D& c);
    /// Moves a collider without a rigid body (same scale) for queries; Box2D follows later.
    void MoveOwnBody(Collider2D& c, b2Vec2 position, float angle);
    void PlaceRiders(const Rigidbody2D& rb);

    // --- The step ---------------------------------------------------------------------------
    void Step(float dt);
    void WriteBack();

    // Box2D callbacks: filtering by the layer matrix, contacts queued for after the step.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // --- Contacts and triggers ----------------------------------------------------------------
    enum class Phase { Enter, Stay, Exit };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider2D> a, b;  // a made first
    };
    struct CollisionPair : Pair {
        int touching = 0;
        bool enteredThisStep = false;
        Vec2 point, normal;  // normal from a towards b
    };
    struct Event {
        Phase phase;
        Ref<Collider2D> a, b;
        Vec2 point, normal;
    };
    std::map<PairKey, CollisionPair> collisionPairs;
    std::vector<Event> collisionEvents;
    std::vector<std::pair<PairKey, Pair>> triggerPairs;  // sorted by key
    std::vector<Event> triggerEvents;

    void QueueStays();
    void TriggerPass();
    void Dispatch();
};

/// The collider of a fixture (set as its user data).
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
/// The nearest enabled rigid body on the collider's object or an ancestor.
Rigidbody2D* NearestBody(const Collider2D& c);
/// A proxy of a shape's core: polygons and edges without their skin, circles with radius.
b2DistanceProxy CoreProxy(const b2Shape& shape, int child);
/// Distance between two proxies (radii counted), with the closest point on `b`.
float ProxyDistance(const b2DistanceProxy& a, const b2Transform& xfA, const b2DistanceProxy& b,
                    const b2Transform& xfB, b2Vec2* pointOnB = nullptr);
/// Core distance between two shapes: polygon skin left out, circle radii counted.
float CoreDistance(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB, b2Vec2* pointOnB = nullptr);
/// Distance below which two shapes count as overlapping (touching counts).
constexpr float kTouch = 1e-4f;

}  // namespace engine::detail
