// Planar placement maths, the transform placement cache and exact shape distances.
#include <cmath>

#include "physics/PhysicsWorld.h"

namespace engine::detail {

// Splits affine maps into position, angle and signed scale, spots changes in a chain of transforms
// and measures distances between Box2D shapes. PlacementCache::Capture records the links from a
// transform up to, but not including, `stop`, and Compare walks the same way against that record.
// CoreDistance builds proxies without the polygon skin and hands them to ProxyDistance.
float Affine2::MaxStretch() const { return std::max(std::hypot(a, c), std::hypot(b, d)); }

Placement2D Placement2D::Of(const Affine2& m) {
    Placement2D p;
    p.position = m.t;
    float sy = std::hypot(m.b, m.d);
    // The y axis fixes the angle, so a mirror (negative x scale or a turn about y) stays in x.
    p.angle = sy > 1e-9f ? std::atan2(-m.b, m.d) : std::atan2(m.c, m.a);
    float cs = std::cos(p.angle), sn = std::sin(p.angle);
    // Projecting the x axis on the turned x direction keeps its sign: a = -2, d = 1, b = c = 0
    // gives angle 0 and scale (-2, 1).
    p.scale = {cs * m.a + sn * m.c, sy};
    return p;
}

Affine2 Placement2D::Relative(const Affine2& m) const {
    float cs = std::cos(angle), sn = std::sin(angle);
    Vec2 dt = m.t - position;
    // Only position and angle are taken out, so the result still carries the scale of `m`.
    return {cs * m.a + sn * m.c, cs * m.b + sn * m.d, -sn * m.a + cs * m.c, -sn * m.b + cs * m.d,
            {cs * dt.x + sn * dt.y, -sn * dt.x + cs * dt.y}};
}

PlacementChange PlacementCache::Compare(const Transform& from, const Transform* stop) const {
    PlacementChange change = PlacementChange::None;
    size_t i = 0;
    const Transform* t = &from;
    for (; t && t != stop; t = t->Parent(), ++i) {
        if (i >= links_.size() || links_[i].transform != t) return PlacementChange::Reparented;
        const Link& l = links_[i];
        bool samePosition = l.position == t->LocalPosition();
        if (!(l.rotation == t->LocalRotation()) || !(l.scale == t->LocalScale()) || (!samePosition && i > 0))
            change = PlacementChange::Reshaped;
        else if (!samePosition)
            change = PlacementChange::Moved;  // only ever the first link, before any other change
    }
    // The walk ran out before reaching `stop`, or the chain is now shorter than the captured one.
    return t != stop || i != links_.size() ? PlacementChange::Reparented : change;
}

void PlacementCache::Capture(const Transform& from, const Transform* stop) {
    links_.clear();
    for (const Transform* t = &from; t && t != stop; t = t->Parent())
        links_.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
}

b2DistanceProxy CoreProxy(const b2Shape& shape, int child) {
    b2DistanceProxy proxy;
    proxy.Set(&shape, child);
    // Polygons and edges carry a thin skin as their radius, while a circle's radius is its real
    // size and must stay.
    if (shape.GetType() != b2Shape::e_circle) proxy.m_radius = 0;
    return proxy;
}

float CoreDistance(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB, b2Vec2* pointOnB) {
    return ProxyDistance(CoreProxy(a, childA), xfA, CoreProxy(b, childB), xfB, pointOnB);
}

float ProxyDistance(const b2DistanceProxy& a, const b2Transform& xfA, const b2DistanceProxy& b,
                    const b2Transform& xfB, b2Vec2* pointOnB) {
    b2DistanceInput input;
    input.proxyA = a;
    input.proxyB = b;
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = true;
    b2SimplexCache cache;
    // A zero count makes b2Distance start afresh instead of reading the unset rest of the cache.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (pointOnB) *pointOnB = output.pointB;
    return output.distance;
}

}  // namespace engine::detail
