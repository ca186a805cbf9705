// Tile geometry: greedy rectangles for full tiles, then merging convex pieces across shared edges.
#include "engine/data/TileGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

// Turns outlines and grids of solid cells into convex polygons. ConvexPieces simplifies one
// outline, winds it counter-clockwise and, unless it is already convex and small enough, clips it
// into triangles and hands them to MergeConvex. BuildSolidGeometry covers full cells with
// rectangles, adds the ready-made pieces of partial cells and sends both through the same merge.
// Counter-clockwise winding is the rule the steps rely on: two neighbours then walk their shared
// edge in opposite directions, which is how MergeConvex finds them.
constexpr float kEpsilon = 1e-5f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise order with y up. The unit square (0,0), (1,0),
// (1,1), (0,1) adds 0 + 1 + 1 + 0 and gives 1.
float SignedArea(const Polygon& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return area / 2;
}

// Drops repeated points and vertices in the middle of straight edges.
void Simplify(Polygon& p) {
    // An erased vertex changes its neighbours' edges, so the scan starts over after each one. The
    // result may have fewer than 3 points; callers check.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 prev = p[(i + p.size() - 1) % p.size()], here = p[i], next = p[(i + 1) % p.size()];
            Vec2 in = here - prev, out = next - here;
            bool repeated = in.SqrMagnitude() < kEpsilon * kEpsilon;
            // The dot product keeps spikes: a path that doubles back on itself has a zero cross
            // product too, but a negative dot.
            bool straight = std::fabs(Cross(in, out)) <= kEpsilon * (in.Magnitude() + out.Magnitude()) && Vec2::Dot(in, out) > 0;
            if (repeated || straight) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
}

// Wants a clear left turn at each corner, so clockwise outlines and leftover points on straight
// edges fail; run Simplify first.
bool IsConvex(const Polygon& p) {
    if (p.size() < 3) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) <= kEpsilon) return false;
    }
    return true;
}

// Directed edges keyed by their end points on a fine lattice, so shared edges match exactly.
struct EdgeKey {
    std::int64_t ax, ay, bx, by;
    bool operator==(const EdgeKey&) const = default;
};
struct EdgeHash {
    size_t operator()(const EdgeKey& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t v : {k.ax, k.ay, k.bx, k.by}) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
// 4096 steps per unit: 1.0 and 1.00001 both give 4096.
std::int64_t Snap(float v) { return std::llround(static_cast<double>(v) * 4096.0); }
EdgeKey KeyOf(Vec2 a, Vec2 b) { return {Snap(a.x), Snap(a.y), Snap(b.x), Snap(b.y)}; }

// The union of two convex polygons that share edge p[i]->p[i+1] == q[j+1]->q[j], when convex
// and small enough.
bool TryMerge(const Polygon& p, size_t i, const Polygon& q, size_t j, Polygon& out) {
    // Two unit squares side by side give 4 + 2 = 6 points; Simplify drops the two ends of the
    // shared edge and a rectangle of 4 remains.
    out.clear();
    for (size_t k = 0; k < p.size(); ++k) out.push_back(p[(i + 1 + k) % p.size()]);  // b ... a
    for (size_t k = 2; k < q.size(); ++k) out.push_back(q[(j + k) % q.size()]);       // after a, before b
    Simplify(out);
    return out.size() <= static_cast<size_t>(kMaxPolygonVertices) && IsConvex(out);
}

// Merges convex pieces across shared edges until no pair can be merged.
std::vector<Polygon> MergeConvex(std::vector<Polygon> polygons) {
    // Directed edge to the index of the polygon that added it last.
    std::unordered_map<EdgeKey, size_t, EdgeHash> edges;
    auto forEdges = [&](size_t index, auto&& visit) {
        const Polygon& p = polygons[index];
        for (size_t e = 0; e < p.size(); ++e) visit(KeyOf(p[e], p[(e + 1) % p.size()]), e);
    };
    auto addEdges = [&](size_t index) { forEdges(index, [&](EdgeKey k, size_t) { edges[k] = index; }); };
    auto removeEdges = [&](size_t index) {
        forEdges(index, [&](EdgeKey k, size_t) {
            // An overlapping polygon may have taken the entry over; then it must stay.
            if (auto it = edges.find(k); it != edges.end() && it->second == index) edges.erase(it);
        });
    };
    std::vector<bool> dead(polygons.size(), false);
    std::vector<size_t> work;
    for (size_t i = 0; i < polygons.size(); ++i) {
        addEdges(i);
        work.push_back(i);
    }
    Polygon merged;
    while (!work.empty()) {
        size_t i = work.back();
        work.pop_back();
        if (dead[i]) continue;
        const Polygon& p = polygons[i];
        for (size_t e = 0; e < p.size(); ++e) {
            Vec2 a = p[e], b = p[(e + 1) % p.size()];
            // A neighbour holds the same edge in reverse, b to a.
            auto it = edges.find(KeyOf(b, a));
            if (it == edges.end() || it->second == i || dead[it->second]) continue;
            size_t j = it->second;
            const Polygon& q = polygons[j];
            size_t qe = 0;
            while (qe < q.size() && !(KeyOf(q[qe], q[(qe + 1) % q.size()]) == KeyOf(b, a))) ++qe;
            if (qe == q.size() || !TryMerge(p, e, q, qe, merged)) continue;
            // Edges go out while both outlines are still the old ones, because removeEdges
            // computes its keys from the current vertices.
            removeEdges(i);
            removeEdges(j);
            polygons[i] = merged;
            dead[j] = true;
            addEdges(i);
            // The larger outline may fit further neighbours. Each merge retires one polygon, so
            // the work runs out; the break matters because p now refers to the new outline.
            work.push_back(i);
            break;
        }
    }
    std::vector<Polygon> out;
    for (size_t i = 0; i < polygons.size(); ++i)
        if (!dead[i]) out.push_back(std::move(polygons[i]));
    return out;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on the border count as inside, so they stop a clip.
    return Cross(b - a, p - a) >= -kEpsilon && Cross(c - b, p - b) >= -kEpsilon && Cross(a - c, p - c) >= -kEpsilon;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<Polygon> Triangulate(Polygon p) {
    std::vector<Polygon> triangles;
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (Cross(b - a, c - b) <= kEpsilon) continue;
            bool empty = true;
            for (size_t k = 0; k < p.size() && empty; ++k) {
                Vec2 v = p[k];
                // Compared by position, so a second vertex at a corner's place does not block the
                // ear.
                if (v == a || v == b || v == c) continue;
                empty = !InsideTriangle(v, a, b, c);
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what was found
    }
    // A break above leaves more than 3 points, and that remainder is dropped.
    if (p.size() == 3 && SignedArea(p) > kEpsilon) triangles.push_back(p);
    return triangles;
}

}  // namespace

std::vector<Polygon> ConvexPieces(Polygon polygon) {
    Simplify(polygon);
    if (polygon.size() < 3) return {};
    if (SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    if (std::fabs(SignedArea(polygon)) <= kEpsilon) return {};
    // A convex outline with too many vertices is cut up as well.
    if (IsConvex(polygon) && polygon.size() <= static_cast<size_t>(kMaxPolygonVertices)) return {polygon};
    return MergeConvex(Triangulate(std::move(polygon)));
}

// Cell values: below 0 is empty, 0 is full, n above 0 means shapes[n - 1]. The polygons come back
// in cell units, with row 0 starting at y = 0.
std::vector<Polygon> BuildSolidGeometry(const SolidGrid& grid) {
    std::vector<Polygon> pieces;
    const int w = grid.width, h = grid.height;
    if (w <= 0 || h <= 0 || grid.cells.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return pieces;
    auto cell = [&](int x, int y) { return grid.cells[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; };
    std::vector<bool> used(grid.cells.size(), false);
    auto free = [&](int x, int y) { return cell(x, y) == 0 && !used[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; };
    // Full tiles: the widest run first, then as many rows up as the run stays full.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // With rows 111 and 100 (bottom first) the first rectangle is 3 x 1 and the second 1 x
            // 1.
            if (!free(x, y)) continue;
            int runW = 1;
            while (x + runW < w && free(x + runW, y)) ++runW;
            auto rowFree = [&](int row) {
                for (int k = 0; k < runW; ++k)
                    if (!free(x + k, row)) return false;
                return true;
            };
            int runH = 1;
            while (y + runH < h && rowFree(y + runH)) ++runH;
            for (int dy = 0; dy < runH; ++dy)
                for (int dx = 0; dx < runW; ++dx) used[static_cast<size_t>(y + dy) * static_cast<size_t>(w) + static_cast<size_t>(x + dx)] = true;
            const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
            const float x1 = static_cast<float>(x + runW), y1 = static_cast<float>(y + runH);
            pieces.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        }
    }
    // Partial tiles: their own pieces, moved into place.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c = cell(x, y);
            if (c <= 0 || static_cast<size_t>(c) > grid.shapes.size()) continue;
            // Copied, since many cells can share one shape.
            for (Polygon piece : grid.shapes[static_cast<size_t>(c - 1)]) {
                for (Vec2& v : piece) v += Vec2{static_cast<float>(x), static_cast<float>(y)};
                pieces.push_back(std::move(piece));
            }
        }
    return MergeConvex(std::move(pieces));
}

}  // namespace engine
