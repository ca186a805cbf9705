// Collider components: box, circle, polygon and edge shapes placed by their object's transform.
//
// A collider joins the nearest enabled Rigidbody2D on its object or an ancestor; without one
// it is static and follows its transform. Position, rotation and scale apply, and a negative
// scale or a 180-degree turn about y mirrors the shape. Edits of the shape fields (size, radius,
// points, offset) and isTrigger made through the setters, or followed by MarkChanged(), are seen
// by the very next query. Plain writes are picked up right after the collider is added (as data
// loaders do), when its transform moves, and by Refresh(); isTrigger is read live by queries and
// triggers either way.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class Physics2D;
class Rigidbody2D;

namespace detail {
struct ColliderBinding;
struct LocalGeometry;
struct PhysicsWorld;
}  // namespace detail

/// An axis-aligned box in world space.
struct Bounds2D {
    Vec2 min, max;
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
};

/// Base of every collider.
class Collider2D : public Component {
public:
    Vec2 offset;             ///< Shape centre in the object's local space.
    bool isTrigger = false;  ///< Triggers report overlaps and never push anything.

    Collider2D();
    ~Collider2D() override;

    /// World bounds of the shape as placed now (a zero box at the object when not in the world).
    Bounds2D Bounds() const;
    /// The body this collider moves with, or null when it is static.
    Rigidbody2D* AttachedRigidbody() const;
    /// Rebuilds the shape from its fields and placement now.
    void Refresh();
    /// Has the next query (or step) apply plain writes to the shape fields and isTrigger.
    void MarkChanged();
    /// Moves the shape centre in the object's local space.
    void SetOffset(Vec2 value);
    /// Makes the collider a trigger (or solid again).
    void SetTrigger(bool value);
    /// Increases with every collider made; breaks ties between equally near hits.
    std::uint64_t CreationOrder() const { return creationOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend struct detail::PhysicsWorld;

    /// Writes the shape in local space, offset applied, and remembers the fields it used.
    virtual void Describe(detail::LocalGeometry& out) = 0;
    /// True when the shape fields differ from the last Describe.
    virtual bool ShapeEdited() const = 0;

    std::uint64_t creationOrder_;
    std::unique_ptr<detail::ColliderBinding> binding_;
};

/// A rectangle of `size` centred on `offset`; zero width or height makes it a segment.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    /// Resizes the box.
    void SetSize(Vec2 value);

private:
    void Describe(detail::LocalGeometry& out) override;
    bool ShapeEdited() const override;
    Vec2 builtSize_{-1, -1};
};

/// A circle of `radius` centred on `offset`; scaled by the larger of the two axis scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    /// Changes the radius.
    void SetRadius(float value);

private:
    void Describe(detail::LocalGeometry& out) override;
    bool ShapeEdited() const override;
    float builtRadius_ = -1;
};

/// Any simple polygon (either winding), split into convex pieces of at most 8 corners.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

    /// Replaces the outline.
    void SetPoints(std::vector<Vec2> value);

private:
    void Describe(detail::LocalGeometry& out) override;
    bool ShapeEdited() const override;
    std::vector<Vec2> builtPoints_;
    std::vector<std::vector<Vec2>> pieces_;  // convex pieces of builtPoints_
};

/// An open line through `points`; solid from both sides, with no inside.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

    /// Replaces the line.
    void SetPoints(std::vector<Vec2> value);

private:
    void Describe(detail::LocalGeometry& out) override;
    bool ShapeEdited() const override;
    std::vector<Vec2> builtPoints_;
    bool built_ = false;
};

}  // namespace engine
