// The physics world of one game world: Box2D stepping, queries, the layer matrix, triggers.
//
// Queries see trigger colliders unless the filter says otherwise, never see disabled colliders
// or inactive objects, report a cast that starts inside a collider at distance 0, and give one
// hit per collider, nearest first with ties in collider creation order.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Layers.h"
#include "engine/System.h"
#include "engine/Vector.h"
#include "engine/physics/Contacts2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;
class World;

namespace detail {
struct PhysicsWorld;
}

/// Which colliders a query may return.
struct QueryFilter {
    LayerMask mask = LayerTable::DefaultQueryMask();
    bool hitTriggers = true;
    QueryFilter() = default;
    QueryFilter(LayerMask layers, bool triggers = true) : mask(layers), hitTriggers(triggers) {}  // NOLINT
};

/// Which layers make contacts and trigger overlaps with which: 32 x 32, symmetric.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(~0u); }
    /// True when colliders on these layers interact.
    bool Collides(int a, int b) const { return a >= 0 && a < 32 && b >= 0 && b < 32 && (rows_[a] >> b & 1u); }
    /// Turns the pair off (ignore) or back on.
    void SetIgnore(int a, int b, bool ignore);
    /// The layers that layer `a` interacts with.
    LayerMask MaskOf(int a) const { return {a >= 0 && a < 32 ? rows_[a] : 0u}; }

private:
    std::array<std::uint32_t, 32> rows_{};
};

/// One shape for the debug view, in world space.
struct DebugShape2D {
    enum class Kind { Polygon, Circle, Segment, Ray };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  ///< Polygon outline, or the two ends of a segment or ray.
    Vec2 centre;
    float radius = 0;
    bool isTrigger = false;
    bool hit = false;  ///< For rays: the ray found something.
};

class Physics2D : public System {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    /// Made by World::GetSystem<Physics2D>(); one per world.
    explicit Physics2D(World& world);
    ~Physics2D() override;

    /// Gravity in units per second squared (default (0, -9.81)).
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // --- Layer matrix ---------------------------------------------------------------------
    /// Stops (or restarts) contacts and trigger overlaps between two layers; applies at once.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !matrix_.Collides(a, b); }
    const CollisionMatrix& Matrix() const { return matrix_; }

    // --- Queries ----------------------------------------------------------------------------
    /// Closest hit of a ray; an unlimited distance reaches across the whole world.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited, QueryFilter filter = {});
    /// Every collider on the ray, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                         QueryFilter filter = {});
    /// Closest hit on the segment from `start` to `end`.
    RaycastHit2D Linecast(Vec2 start, Vec2 end, QueryFilter filter = {});
    /// Every collider on the segment, nearest first.
    std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, QueryFilter filter = {});
    /// The collider overlapping the circle whose closest point is nearest the centre.
    RaycastHit2D OverlapCircle(Vec2 centre, float radius, QueryFilter filter = {});
    /// Every collider overlapping the circle, nearest its centre first; points are the closest
    /// point of each collider to the centre (the centre itself when inside).
    std::vector<RaycastHit2D> OverlapCircleAll(Vec2 centre, float radius, QueryFilter filter = {});
    /// Same for a box turned by `angleDeg`; a box of zero width or height is a segment.
    RaycastHit2D OverlapBox(Vec2 centre, Vec2 size, float angleDeg = 0, QueryFilter filter = {});
    std::vector<RaycastHit2D> OverlapBoxAll(Vec2 centre, Vec2 size, float angleDeg = 0, QueryFilter filter = {});

    /// Applies transform writes and plain writes to the fields of every body and collider now,
    /// and moves Box2D's bodies to match. Queries already see transform writes and setter edits.
    void SyncTransforms();

    // --- Debug view -------------------------------------------------------------------------
    /// Turns the debug shape list on or off (off by default).
    void SetDebugView(bool on) { debugView_ = on; }
    bool DebugView() const { return debugView_; }
    /// Every live collider's shapes plus this frame's query rays; empty while the view is off.
    const std::vector<DebugShape2D>& DebugShapes();

    // --- Frame hooks ------------------------------------------------------------------------
    void BeginFrame(World& world) override;
    void FixedStep(World& world, float dt) override;
    void OnLayerChanged(Object& object) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class SpringJoint2D;
    friend struct detail::PhysicsWorld;

    std::unique_ptr<detail::PhysicsWorld> impl_;
    CollisionMatrix matrix_;
    bool debugView_ = false;
    std::vector<DebugShape2D> debugShapes_;
    std::vector<DebugShape2D> debugRays_;
};

}  // namespace engine
