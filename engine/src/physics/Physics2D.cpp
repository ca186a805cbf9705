// The physics system: settings, the layer matrix, frame hooks and the debug shape list.
#include "engine/physics/Physics2D.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "physics/PhysicsWorld.h"

namespace engine {

// Passes the settings and frame hooks on to the Box2D-backed PhysicsWorld and keeps a 32 by 32
// layer matrix in which a set bit means that the two layers collide. SetIgnore writes both rows so
// that the matrix stays symmetric, and does nothing for a layer outside 0 to 31. Changed layers or
// rules reach existing contacts through Refilter. DebugShapes rebuilds its list from the live
// fixtures and adds the rays gathered since BeginFrame.
void CollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        // SetIgnore(3, 5, true) clears bit 5 of row 3 and bit 3 of row 5.
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    } else {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    }
}

Physics2D::Physics2D(World& world) : impl_(std::make_unique<detail::PhysicsWorld>(*this, world)) {}

Physics2D::~Physics2D() = default;

Vec2 Physics2D::Gravity() const { return detail::ToVec(impl_->world.GetGravity()); }

void Physics2D::SetGravity(Vec2 gravity) { impl_->world.SetGravity(detail::ToB2(gravity)); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    matrix_.SetIgnore(a, b, ignore);
    // Box2D does not ask the contact filter again by itself: Refilter flags the existing contacts
    // and lets new pairs form at the next step.
    for (Collider2D* c : impl_->colliders)
        for (b2Fixture* f : c->binding_->fixtures) f->Refilter();
}

void Physics2D::SyncTransforms() { impl_->SyncAll(); }

void Physics2D::BeginFrame(World&) {
    debugRays_.clear();
    impl_->SyncMoved();
}

void Physics2D::FixedStep(World&, float dt) { impl_->Step(dt); }

void Physics2D::OnLayerChanged(Object& object) {
    for (Collider2D* c : object.GetComponents<Collider2D>())
        for (b2Fixture* f : c->binding_->fixtures) f->Refilter();
}

const std::vector<DebugShape2D>& Physics2D::DebugShapes() {
    debugShapes_.clear();
    if (!debugView_) return debugShapes_;
    // Box2D bodies lag behind moved components until a flush, and the loop below reads the bodies'
    // own transforms.
    impl_->SyncAll();
    for (Collider2D* c : impl_->colliders)
        for (b2Fixture* f : c->binding_->fixtures) {
            const b2Transform& xf = f->GetBody()->GetTransform();
            const b2Shape* shape = f->GetShape();
            DebugShape2D d;
            d.isTrigger = c->isTrigger;
            if (shape->GetType() == b2Shape::e_circle) {
                auto* circle = static_cast<const b2CircleShape*>(shape);
                d.kind = DebugShape2D::Kind::Circle;
                d.centre = detail::ToVec(b2Mul(xf, circle->m_p));
                d.radius = circle->m_radius;
            } else if (shape->GetType() == b2Shape::e_polygon) {
                auto* polygon = static_cast<const b2PolygonShape*>(shape);
                for (int i = 0; i < polygon->m_count; ++i)
                    d.points.push_back(detail::ToVec(b2Mul(xf, polygon->m_vertices[i])));
            } else if (shape->GetType() == b2Shape::e_edge) {
                auto* edge = static_cast<const b2EdgeShape*>(shape);
                d.kind = DebugShape2D::Kind::Segment;
                d.points = {detail::ToVec(b2Mul(xf, edge->m_vertex1)), detail::ToVec(b2Mul(xf, edge->m_vertex2))};
            }
            debugShapes_.push_back(std::move(d));
        }
    // Rays go in after the shapes and stay in debugRays_, so a second call in the same frame
    // returns them again.
    debugShapes_.insert(debugShapes_.end(), debugRays_.begin(), debugRays_.end());
    return debugShapes_;
}

}  // namespace engine
