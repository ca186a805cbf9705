// Collider components: joining the physics world, bounds, and the shapes of each kind.
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "physics/PhysicsWorld.h"

namespace engine {
namespace {
// Ties collider components to the physics world. Enabling hands a collider to Physics2D and
// disabling takes it out again; its binding holds the world, body and fixtures it is tied to.
// Setters store a value and mark the collider as changed, Refresh attaches it again at once, and
// Bounds syncs it before measuring. Each kind writes its geometry in Describe and remembers the
// values it used, so ShapeEdited can tell when a field has changed since, even without a setter.
std::uint64_t nextCreationOrder = 1;
}

ENGINE_CLASS(Collider2D, engine::Component) {
    FIELD(offset);
    FIELD(isTrigger);
}
ENGINE_CLASS(BoxCollider2D, engine::Collider2D) { FIELD(size); }
ENGINE_CLASS(CircleCollider2D, engine::Collider2D) { FIELD(radius); }
ENGINE_CLASS(PolygonCollider2D, engine::Collider2D) { FIELD(points); }
ENGINE_CLASS(EdgeCollider2D, engine::Collider2D) { FIELD(points); }

// The number is taken at construction, so a lower one means an older collider, whatever order they
// are enabled in.
Collider2D::Collider2D()
    : creationOrder_(nextCreationOrder++), binding_(std::make_unique<detail::ColliderBinding>()) {}

// Defined where ColliderBinding is a complete type, which unique_ptr needs in order to delete it.
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() { GetWorld().GetSystem<Physics2D>().impl_->AddCollider(*this); }

void Collider2D::OnDisable() {
    // Looks the module up without creating it: when physics is already gone there is nothing to
    // leave.
    if (Physics2D* physics = GetWorld().FindSystem<Physics2D>()) physics->impl_->RemoveCollider(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return binding_->body; }

void Collider2D::Refresh() {
    // A collider that is not live has no world to update; its fields simply keep their values.
    if (!binding_->live) return;
    detail::PhysicsWorld& pw = *binding_->world;
    if (binding_->body) pw.SyncBody(*binding_->body);
    pw.Attach(*this);
}

void Collider2D::MarkChanged() {
    // Leaves a mark and returns; code that needs the change attached right away calls Refresh.
    if (binding_->live) binding_->world->Mark(*this);
}

void Collider2D::SetOffset(Vec2 value) {
    offset = value;
    MarkChanged();
}

void Collider2D::SetTrigger(bool value) {
    isTrigger = value;
    MarkChanged();
}

Bounds2D Collider2D::Bounds() const {
    // Pending edits have to be in the fixtures before they are measured. The cast is needed
    // because syncing changes the collider's binding, though callers see a plain read.
    if (binding_->live) binding_->world->SyncCollider(const_cast<Collider2D&>(*this), true);
    // A disabled or shapeless collider gives a box of zero size at the object's position, without
    // the offset.
    if (binding_->fixtures.empty()) {
        Vec2 at = GetTransform().Position().XY();
        return {at, at};
    }
    bool any = false;
    Bounds2D box;
    // The first point replaces the box instead of widening it, so the default contents of Bounds2D
    // don't affect the result. A circle at (2, 1) with radius 0.5 adds x 1.5..2.5 and y 0.5..1.5.
    auto add = [&](b2Vec2 p, float r) {
        Vec2 lo{p.x - r, p.y - r}, hi{p.x + r, p.y + r};
        box.min = any ? Vec2{std::min(box.min.x, lo.x), std::min(box.min.y, lo.y)} : lo;
        box.max = any ? Vec2{std::max(box.max.x, hi.x), std::max(box.max.y, hi.y)} : hi;
        any = true;
    };
    // Box2D keeps shape points in local space, and this frame carries them into the world.
    const b2Transform& xf = binding_->frame;
    for (b2Fixture* f : binding_->fixtures) {
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            add(b2Mul(xf, circle->m_p), circle->m_radius);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            auto* polygon = static_cast<const b2PolygonShape*>(shape);
            // Corners are turned first and measured after, so a unit square rotated by 45 degrees
            // has bounds about 1.41 wide. The radius of 0 leaves out the thin skin Box2D puts
            // around polygons.
            for (int i = 0; i < polygon->m_count; ++i) add(b2Mul(xf, polygon->m_vertices[i]), 0);
        } else if (shape->GetType() == b2Shape::e_edge) {
            auto* edge = static_cast<const b2EdgeShape*>(shape);
            add(b2Mul(xf, edge->m_vertex1), 0);
            add(b2Mul(xf, edge->m_vertex2), 0);
        }
    }
    return box;
}

// --- Shapes -----------------------------------------------------------------------------------

void BoxCollider2D::Describe(detail::LocalGeometry& out) {
    builtSize_ = size;
    Vec2 h = size * 0.5f;
    // Corners go counter-clockwise around the offset: size (2, 1) without offset runs from (-1,
    // -0.5) to (1, 0.5).
    out.polygons.push_back({offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                            offset + Vec2{-h.x, h.y}});
}
bool BoxCollider2D::ShapeEdited() const { return !(size == builtSize_); }
void BoxCollider2D::SetSize(Vec2 value) {
    size = value;
    MarkChanged();
}

void CircleCollider2D::Describe(detail::LocalGeometry& out) {
    builtRadius_ = radius;
    out.circles.push_back({offset, radius});
}
bool CircleCollider2D::ShapeEdited() const { return radius != builtRadius_; }
void CircleCollider2D::SetRadius(float value) {
    radius = value;
    MarkChanged();
}

void PolygonCollider2D::Describe(detail::LocalGeometry& out) {
    // Splitting is the costly part, so the pieces are kept until the points change. A bad outline
    // is also reported once per change, not on every rebuild.
    if (points != builtPoints_) {
        builtPoints_ = points;
        pieces_ = detail::DecomposeConvex(points, b2_maxPolygonVertices);
        // An outline without points is simply not set up yet and is no error.
        if (pieces_.empty() && !points.empty())
            Log::Error("Polygon collider outline is degenerate or crosses itself; it has no shape", &GetObject());
    }
    for (const auto& piece : pieces_) {
        std::vector<Vec2> placed;
        // The offset is added to the cached pieces afterwards, so moving the collider needs no new
        // split.
        for (Vec2 p : piece) placed.push_back(p + offset);
        out.polygons.push_back(std::move(placed));
    }
}
bool PolygonCollider2D::ShapeEdited() const { return points != builtPoints_; }
void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    MarkChanged();
}

void EdgeCollider2D::Describe(detail::LocalGeometry& out) {
    builtPoints_ = points;
    built_ = true;
    // The chain stays open: four points give three edges, and fewer than two give none. Counting
    // from 1 also avoids size() - 1 wrapping around on an empty list.
    for (size_t i = 1; i < points.size(); ++i) out.edges.emplace_back(points[i - 1] + offset, points[i] + offset);
}
// Before the first Describe both lists may be empty and compare equal, so built_ is what reports
// the shape as still to be built.
bool EdgeCollider2D::ShapeEdited() const { return !built_ || points != builtPoints_; }
void EdgeCollider2D::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    MarkChanged();
}

}  // namespace engine
