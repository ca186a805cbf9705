// Splits a simple polygon into convex pieces small enough for Box2D: ear clipping, then
// merging neighbouring pieces while they stay convex.
#include <algorithm>
#include <cmath>

#include "physics/PhysicsWorld.h"

namespace engine::detail {
namespace {

using Outline = std::vector<Vec2>;
using Piece = std::vector<int>;  // corner indices, counter-clockwise

// Twice the signed area of the triangle o, a, b: positive when the turn is counter-clockwise.
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one.
float SignedArea(const Outline& p) {
    float sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5f;
}

// Drops repeated corners and corners on a straight line between their neighbours.
Outline Clean(const Outline& in) {
    Outline out;
    // Compares with the last corner kept, not the last one read, so a run of tiny steps collapses
    // into its first corner.
    for (Vec2 p : in)
        if (out.empty() || (p - out.back()).SqrMagnitude() > 1e-12f) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= 1e-12f) out.pop_back();
    // Removing one corner changes its neighbours' angles, and the inner loop skips the corner that
    // slides into the gap, so passes repeat until one removes nothing.
    for (bool removed = true; removed && out.size() >= 3;) {
        removed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            Vec2 prev = out[(i + out.size() - 1) % out.size()], next = out[(i + 1) % out.size()];
            Vec2 e = next - prev;
            // The tolerance grows with the squared distance between the neighbours, as the cross
            // product does, so large and small outlines are judged alike.
            float scale = std::max(e.SqrMagnitude(), 1e-12f);
            // The two dot products require the corner to lie between its neighbours. A spike such
            // as (0,0), (2,0), (1,0) is on one line but doubles back, so it stays.
            if (std::fabs(Cross(prev, out[i], next)) <= 1e-6f * scale && Vec2::Dot(out[i] - prev, e) >= 0 &&
                Vec2::Dot(next - out[i], e) >= 0) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return out;
}

// Counts proper crossings: the ends of each segment must lie strictly on opposite sides of the
// other. Segments that merely touch or lie on one line give a zero and don't count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool IsSimple(const Outline& p) {
    size_t n = p.size();
    // Compares each edge with those that don't share a corner with it, which is why j starts two
    // further on.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Expects a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Expects a counter-clockwise outline of at least three corners. Cuts off one corner at a time, so
// n corners become n - 2 triangles of indices into the outline.
std::vector<Piece> EarClip(const Outline& p) {
    std::vector<int> left(p.size());
    for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<int>(i);
    std::vector<Piece> triangles;
    while (left.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            int ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            Vec2 a = p[ia], b = p[ib], c = p[ic];
            // A corner that bends inwards or is flat can't be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool blocked = false;
            // Another corner inside the triangle blocks the cut. Corners at the same position as
            // one of the triangle's own are let through, since an outline may touch itself at a
            // point.
            for (int k : left)
                if (k != ia && k != ib && k != ic && !(p[k] == a || p[k] == b || p[k] == c) && InTriangle(p[k], a, b, c)) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            triangles.push_back({ia, ib, ic});
            // Just the tip is removed; its neighbours stay and form the next outline, which is
            // searched from the start.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // Without an ear the outline can't shrink, so the loop would not end; an empty list tells
        // the caller there is no result.
        if (!clipped) return {};
    }
    triangles.push_back(left);
    return triangles;
}

bool IsConvex(const Outline& p, const Piece& piece) {
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[piece[i]], p[piece[(i + 1) % n]], p[piece[(i + 2) % n]]) < -1e-7f) return false;
    return true;
}

// Joins `a` and `b` across a shared edge, or returns an empty piece when they share none.
Piece Join(const Piece& a, const Piece& b) {
    // Both pieces run counter-clockwise, so a shared edge goes u to v in one and v to u in the
    // other.
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            Piece joined;
            // Joining {0, 1, 2} and {0, 2, 3} finds u = 2 and v = 0, copies 0, 1, 2 from the
            // first, then adds 3 from the second.
            for (size_t k = 0; k < a.size(); ++k) joined.push_back(a[(i + 1 + k) % a.size()]);  // v ... u
            for (size_t k = 2; k < b.size(); ++k) joined.push_back(b[(j + k) % b.size()]);      // after u, before v
            return joined;
        }
    }
    return {};
}

}  // namespace

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxCorners) {
    Outline p = Clean(outline);
    // An empty result means no usable shape: too few corners, almost no area, or edges that cross.
    if (p.size() < 3 || std::fabs(SignedArea(p)) < 1e-9f || !IsSimple(p)) return {};
    // Ear clipping and the convexity test both read a positive cross product as an outward corner,
    // so a clockwise outline is turned round first.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<Piece> pieces = EarClip(p);
    // Merges one pair and then starts over, because the merged piece may now fit others. Each
    // round removes a piece, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // Two corners are shared, so they count once: with a limit of 8, two pieces of 5
                // fit exactly, while 6 and 5 would make 9.
                if (pieces[i].size() + pieces[j].size() - 2 > static_cast<size_t>(maxCorners)) continue;
                Piece joined = Join(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvex(p, joined)) continue;
                pieces[i] = std::move(joined);
                // j is greater than i, so erasing it leaves the merged piece in its place.
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    std::vector<std::vector<Vec2>> out;
    for (const Piece& piece : pieces) {
        std::vector<Vec2> corners;
        for (int k : piece) corners.push_back(p[k]);
        out.push_back(std::move(corners));
    }
    return out;
}

}  // namespace engine::detail
