// Ray, segment, circle and box queries: one hit per collider, nearest first, inside at 0.
#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "physics/PhysicsWorld.h"

namespace engine {
namespace {

using detail::ColliderOf;
using detail::ToB2;
using detail::ToVec;

// Hits gathered during one query; a collider's later fixtures only improve its hit.
class HitList {
public:
    HitList(detail::PhysicsWorld& pw, const QueryFilter& filter) : stamp_(++pw.queryStamp), filter_(filter) {}

    bool Accepts(const Collider2D& c) const {
        return filter_.mask.Contains(c.GetObject().Layer()) && (filter_.hitTriggers || !c.isTrigger);
    }
    /// Keeps the hit if it is the collider's best so far; `key` orders hits (lower first).
    /// Ray hits keep their fraction of the cast in `key`; overlaps keep the distance to the centre.
    void Offer(Collider2D& c, float key, Vec2 point, Vec2 normal, bool isRay) {
        Entry entry{key, {&c, &c.GetObject(), point, normal, 0, isRay ? key : 0}};
        detail::ColliderBinding& b = detail::PhysicsWorld::Binding(c);
        if (b.queryStamp != stamp_) {
            b.queryStamp = stamp_;
            b.queryIndex = static_cast<std::uint32_t>(hits_.size());
            hits_.push_back(entry);
        } else if (key < hits_[b.queryIndex].key) {
            hits_[b.queryIndex] = entry;
        }
    }
    /// Hits nearest first, ties in collider creation order.
    std::vector<RaycastHit2D> Sorted() {
        std::sort(hits_.begin(), hits_.end(), Before);
        std::vector<RaycastHit2D> out;
        out.reserve(hits_.size());
        for (const Entry& e : hits_) out.push_back(e.hit);
        return out;
    }
    RaycastHit2D Best() const {
        auto it = std::min_element(hits_.begin(), hits_.end(), Before);
        return it == hits_.end() ? RaycastHit2D{} : it->hit;
    }

private:
    struct Entry {
        float key;
        RaycastHit2D hit;
    };
    static bool Before(const Entry& x, const Entry& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.hit.collider->CreationOrder() < y.hit.collider->CreationOrder();
    }
    std::uint32_t stamp_;
    QueryFilter filter_;
    std::vector<Entry> hits_;
};

bool Contains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// One shape of a collider as queries see it: placed by the binding, not by Box2D.
struct Piece {
    Collider2D& collider;
    const b2Shape& shape;
    const b2AABB& box;
    const b2Transform& xf;
};

// Calls visit(piece) for each shape of `c`.
template <class Visit>
void ForEachPiece(Collider2D& c, Visit& visit) {
    detail::ColliderBinding& b = detail::PhysicsWorld::Binding(c);
    for (size_t i = 0; i < b.fixtures.size(); ++i) visit(Piece{c, *b.fixtures[i]->GetShape(), b.boxes[i], b.frame});
}

// The piece of a fixture found in Box2D's tree.
Piece PieceOf(b2Fixture& f) {
    Collider2D& c = *ColliderOf(&f);
    detail::ColliderBinding& b = detail::PhysicsWorld::Binding(c);
    size_t i = 0;
    while (b.fixtures[i] != &f) ++i;
    return {c, *f.GetShape(), b.boxes[i], b.frame};
}

// Every shape whose box touches `box`, when the filter takes its collider. The grid serves small
// boxes, the broad-phase tree large ones; shapes moved since the last step are not where the
// tree has them, so they are checked apart.
template <class Visit>
void ForEachCandidate(detail::PhysicsWorld& pw, const HitList& hits, const b2AABB& box, Visit visit) {
    auto nearBox = [&](const Piece& p) {
        if (b2TestOverlap(p.box, box)) visit(p);
    };
    auto nearby = [&](Collider2D& c) {
        if (hits.Accepts(c)) ForEachPiece(c, nearBox);
    };
    if (pw.grid.ForEachInBox(box, nearby)) return;
    const b2BroadPhase& broadPhase = pw.world.GetContactManager().m_broadPhase;
    struct Query {
        const b2BroadPhase& broadPhase;
        const HitList& hits;
        Visit& visit;
        bool QueryCallback(int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(id));
            Collider2D* c = ColliderOf(proxy->fixture);
            if (hits.Accepts(*c) && !detail::PhysicsWorld::IsStale(*c)) visit(PieceOf(*proxy->fixture));
            return true;
        }
    } query{broadPhase, hits, visit};
    broadPhase.Query(&query, box);
    pw.ForEachStale(nearby);
}

// Hits of a ray of `length` (> 0) along unit `dir`; fractions in the hit list are of `length`.
void CastRay(detail::PhysicsWorld& pw, HitList& hits, b2Vec2 origin, b2Vec2 dir, float length, bool closestOnly) {
    b2Vec2 end = origin + length * dir;
    float reach = 1;  // how far along the cast is still worth searching
    // Offers the shape's hit and lowers the reach when only the closest hit counts.
    auto test = [&](const Piece& p) {
        // Box2D reports nothing for a ray that starts inside a shape: test the origin.
        if (Contains(p.box, origin) && p.shape.TestPoint(p.xf, origin)) {
            hits.Offer(p.collider, 0, ToVec(origin), ToVec(-dir), true);
            // Zero would end the cast; keep looking for other colliders the origin is in.
            if (closestOnly) reach = b2_epsilon * b2_epsilon;
            return;
        }
        b2RayCastOutput out;
        if (!p.shape.RayCast(&out, {origin, end, reach}, p.xf, 0)) return;
        hits.Offer(p.collider, out.fraction, ToVec(origin + out.fraction * (end - origin)), ToVec(out.normal), true);
        if (closestOnly) reach = out.fraction;
    };
    auto alongRay = [&](Collider2D& c) {
        if (hits.Accepts(c)) ForEachPiece(c, test);
    };
    if (pw.grid.ForEachAlongRay(origin, end, reach, alongRay)) return;
    const b2BroadPhase& broadPhase = pw.world.GetContactManager().m_broadPhase;
    struct Cast {
        const b2BroadPhase& broadPhase;
        const HitList& hits;
        decltype(test)& offer;
        float& reach;
        float RayCastCallback(const b2RayCastInput&, int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(id));
            Collider2D* c = ColliderOf(proxy->fixture);
            if (hits.Accepts(*c) && !detail::PhysicsWorld::IsStale(*c)) offer(PieceOf(*proxy->fixture));
            return reach;
        }
    } cast{broadPhase, hits, test, reach};
    b2RayCastInput input{origin, end, 1};
    broadPhase.RayCast(&cast, input);
    pw.ForEachStale(alongRay);
}

// Colliders containing a point: the hits of a cast of no length.
void PointHits(detail::PhysicsWorld& pw, HitList& hits, b2Vec2 p) {
    b2AABB box{p, p};
    ForEachCandidate(pw, hits, box, [&](const Piece& piece) {
        if (piece.shape.TestPoint(piece.xf, p)) hits.Offer(piece.collider, 0, ToVec(p), {}, true);
    });
}

// Colliders touching a query shape (a proxy in world space), with each collider's closest
// point to `centre` (the centre itself when inside).
void OverlapHits(detail::PhysicsWorld& pw, HitList& hits, const b2DistanceProxy& shape, const b2AABB& box,
                 b2Vec2 centre) {
    b2Transform identity;
    identity.SetIdentity();
    b2DistanceProxy point;
    point.Set(&centre, 1, 0);
    ForEachCandidate(pw, hits, box, [&](const Piece& piece) {
        b2DistanceProxy core = detail::CoreProxy(piece.shape, 0);
        if (detail::ProxyDistance(shape, identity, core, piece.xf) > detail::kTouch) return;
        if (piece.shape.TestPoint(piece.xf, centre)) {
            hits.Offer(piece.collider, 0, ToVec(centre), {}, false);
            return;
        }
        b2Vec2 closest;
        float d = detail::ProxyDistance(point, identity, core, piece.xf, &closest);
        hits.Offer(piece.collider, d, ToVec(closest), ToVec(centre - closest).Normalized(), false);
    });
}

// How far along unit `dir` a ray from `origin` can still meet anything: to where it leaves the
// box of the world (slab test), plus a margin; a ray that misses the box gets the margin only.
float ReachAcross(const b2AABB& extent, Vec2 origin, Vec2 dir) {
    float enter = 0, leave = b2_maxFloat;
    const float from[2] = {origin.x, origin.y}, along[2] = {dir.x, dir.y};
    const float lo[2] = {extent.lowerBound.x, extent.lowerBound.y}, hi[2] = {extent.upperBound.x, extent.upperBound.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (along[axis] == 0) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return 1;
            continue;
        }
        float t0 = (lo[axis] - from[axis]) / along[axis], t1 = (hi[axis] - from[axis]) / along[axis];
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    return leave < enter ? 1 : leave + 1;
}

// A ray or segment query; `all` receives every hit sorted, or `best` the closest one.
void Cast(detail::PhysicsWorld& pw, Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
          std::vector<RaycastHit2D>* all, RaycastHit2D* best, std::vector<DebugShape2D>* debug) {
    pw.SyncMoved();
    HitList hits(pw, filter);
    Vec2 dir = direction.Normalized();
    float length = std::min(distance, ReachAcross(pw.extent, origin, dir));
    if (length > 1e-6f && dir.SqrMagnitude() > 0) CastRay(pw, hits, ToB2(origin), ToB2(dir), length, best != nullptr);
    else PointHits(pw, hits, ToB2(origin));
    auto measure = [&](RaycastHit2D& h) {
        h.distance = h.fraction * length;
        if (std::isfinite(distance) && distance > 0) h.fraction = h.distance / distance;
    };
    bool any = false;
    if (all) {
        *all = hits.Sorted();
        for (RaycastHit2D& h : *all) measure(h);
        any = !all->empty();
    } else {
        *best = hits.Best();
        if (*best) measure(*best);
        any = static_cast<bool>(*best);
    }
    if (debug) {
        DebugShape2D ray;
        ray.kind = DebugShape2D::Kind::Ray;
        ray.points = {origin, origin + dir * length};
        ray.hit = any;
        debug->push_back(std::move(ray));
    }
}

// The query box of a turned rectangle; no width or height leaves a segment or a point.
std::vector<b2Vec2> BoxCorners(Vec2 centre, Vec2 size, float angleDeg) {
    b2Rot rot(angleDeg / 57.2957795f);
    Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    std::vector<b2Vec2> local;
    if (h.x <= 0 && h.y <= 0) local = {{0, 0}};
    else if (h.x <= 0) local = {{0, -h.y}, {0, h.y}};
    else if (h.y <= 0) local = {{-h.x, 0}, {h.x, 0}};
    else local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (b2Vec2& p : local) p = b2Mul(rot, p) + ToB2(centre);
    return local;
}

b2AABB BoundsOf(const std::vector<b2Vec2>& points, float radius) {
    b2AABB box{points[0], points[0]};
    for (b2Vec2 p : points) {
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
    }
    box.lowerBound -= b2Vec2(radius, radius);
    box.upperBound += b2Vec2(radius, radius);
    return box;
}

std::vector<RaycastHit2D> Overlap(detail::PhysicsWorld& pw, const std::vector<b2Vec2>& points, float radius,
                                  Vec2 centre, const QueryFilter& filter) {
    pw.SyncMoved();
    HitList hits(pw, filter);
    b2DistanceProxy shape;
    shape.Set(points.data(), static_cast<int32>(points.size()), radius);
    OverlapHits(pw, hits, shape, BoundsOf(points, radius), ToB2(centre));
    return hits.Sorted();
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    RaycastHit2D best;
    Cast(*impl_, origin, direction, distance, filter, nullptr, &best, debugView_ ? &debugRays_ : nullptr);
    return best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    std::vector<RaycastHit2D> all;
    Cast(*impl_, origin, direction, distance, filter, &all, nullptr, debugView_ ? &debugRays_ : nullptr);
    return all;
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, QueryFilter filter) {
    return Raycast(start, end - start, (end - start).Magnitude(), filter);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 start, Vec2 end, QueryFilter filter) {
    return RaycastAll(start, end - start, (end - start).Magnitude(), filter);
}

RaycastHit2D Physics2D::OverlapCircle(Vec2 centre, float radius, QueryFilter filter) {
    std::vector<RaycastHit2D> all = OverlapCircleAll(centre, radius, filter);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::OverlapCircleAll(Vec2 centre, float radius, QueryFilter filter) {
    std::vector<b2Vec2> point{ToB2(centre)};
    return Overlap(*impl_, point, std::max(radius, 0.0f), centre, filter);
}

RaycastHit2D Physics2D::OverlapBox(Vec2 centre, Vec2 size, float angleDeg, QueryFilter filter) {
    std::vector<RaycastHit2D> all = OverlapBoxAll(centre, size, angleDeg, filter);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size, float angleDeg, QueryFilter filter) {
    return Overlap(*impl_, BoxCorners(centre, size, angleDeg), 0, centre, filter);
}

}  // namespace engine
