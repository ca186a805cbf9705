// Colliders binned by square cells, so short queries visit only the cells they cross.
#pragma once

#include <box2d/b2_collision.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider2D;
}

namespace engine::detail {

/// Where one collider sits in the grid.
struct GridSlot {
    Collider2D* collider = nullptr;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cell range; empty when x1 < x0
    bool large = false;                     // too big to bin: in the list every query checks
    bool placed = false;
    size_t largeIndex = 0;
    std::uint32_t stamp = 0;  // the last search that visited it
};

/// The broad-phase tree is descended from its root for every query, which costs far more than
/// the few shapes a short ray meets; cells reach those shapes directly. Searches that would
/// span too many cells report so, and the caller uses the tree instead.
class QueryGrid {
public:
    static constexpr float kCell = 2;
    static constexpr int kMaxCells = 64;  // larger boxes and longer rays use the tree

    /// Puts the collider's slot at `box` (its shapes' world box), or moves it there.
    void Place(GridSlot& slot, const b2AABB& box);
    void Remove(GridSlot& slot);

    /// Calls visit(collider) once for each collider near `box`; false, without visiting, when
    /// the box spans too many cells.
    template <class Visit>
    bool ForEachInBox(const b2AABB& box, Visit visit) {
        int x0 = Cell(box.lowerBound.x), y0 = Cell(box.lowerBound.y);
        int x1 = Cell(box.upperBound.x), y1 = Cell(box.upperBound.y);
        if (static_cast<std::int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) return false;
        std::uint32_t stamp = ++stamp_;
        VisitLarge(stamp, visit);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) VisitCell(x, y, stamp, visit);
        return true;
    }

    /// Calls visit(collider) for colliders near the segment from `p1` to `p2`, cell by cell
    /// from `p1`; `reach` (a fraction of the segment, lowered by the caller) ends the walk.
    /// False, without visiting, when the segment crosses too many cells.
    template <class Visit>
    bool ForEachAlongRay(b2Vec2 p1, b2Vec2 p2, const float& reach, Visit visit) {
        int x = Cell(p1.x), y = Cell(p1.y);
        int endX = Cell(p2.x), endY = Cell(p2.y);
        int steps = std::abs(endX - x) + std::abs(endY - y);
        if (steps + 1 > kMaxCells) return false;
        std::uint32_t stamp = ++stamp_;
        VisitLarge(stamp, visit);
        b2Vec2 d = p2 - p1;
        int stepX = d.x > 0 ? 1 : -1, stepY = d.y > 0 ? 1 : -1;
        float inf = b2_maxFloat;
        float deltaX = d.x != 0 ? kCell / std::fabs(d.x) : inf, deltaY = d.y != 0 ? kCell / std::fabs(d.y) : inf;
        float nextX = d.x != 0 ? ((x + (d.x > 0 ? 1 : 0)) * kCell - p1.x) / d.x : inf;
        float nextY = d.y != 0 ? ((y + (d.y > 0 ? 1 : 0)) * kCell - p1.y) / d.y : inf;
        float enter = 0;
        for (int i = 0; i <= steps && enter <= reach; ++i) {
            VisitCell(x, y, stamp, visit);
            if (nextX < nextY) {
                enter = nextX, nextX += deltaX, x += stepX;
            } else {
                enter = nextY, nextY += deltaY, y += stepY;
            }
        }
        return true;
    }

private:
    static int Cell(float v) { return static_cast<int>(std::floor(v / kCell)); }
    static std::uint64_t Key(int x, int y) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
    }
    template <class Visit>
    void VisitCell(int x, int y, std::uint32_t stamp, Visit& visit) {
        auto it = cells_.find(Key(x, y));
        if (it == cells_.end()) return;
        for (GridSlot* s : it->second)
            if (s->stamp != stamp) {
                s->stamp = stamp;
                visit(*s->collider);
            }
    }
    template <class Visit>
    void VisitLarge(std::uint32_t stamp, Visit& visit) {
        for (GridSlot* s : large_) {
            s->stamp = stamp;
            visit(*s->collider);
        }
    }

    std::unordered_map<std::uint64_t, std::vector<GridSlot*>> cells_;
    std::vector<GridSlot*> large_;
    std::uint32_t stamp_ = 0;
};

}  // namespace engine::detail
