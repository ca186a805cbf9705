// Binning colliders into the query grid as their shapes are built and moved.
#include "physics/QueryGrid.h"

#include <algorithm>

namespace engine::detail {
namespace {
// Boxes touching a cell border land in both cells, so grazing queries still find them.
constexpr float kPad = 1e-3f;
}  // namespace

void QueryGrid::Place(GridSlot& slot, const b2AABB& box) {
    int x0 = Cell(box.lowerBound.x - kPad), y0 = Cell(box.lowerBound.y - kPad);
    int x1 = Cell(box.upperBound.x + kPad), y1 = Cell(box.upperBound.y + kPad);
    bool large = static_cast<std::int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells;
    if (slot.placed && large && slot.large) return;
    if (slot.placed && !large && !slot.large && x0 == slot.x0 && y0 == slot.y0 && x1 == slot.x1 && y1 == slot.y1)
        return;
    Remove(slot);
    slot.placed = true;
    slot.large = large;
    if (large) {
        slot.largeIndex = large_.size();
        large_.push_back(&slot);
        return;
    }
    slot.x0 = x0, slot.y0 = y0, slot.x1 = x1, slot.y1 = y1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells_[Key(x, y)].push_back(&slot);
}

void QueryGrid::Remove(GridSlot& slot) {
    if (!slot.placed) return;
    slot.placed = false;
    if (slot.large) {
        large_[slot.largeIndex] = large_.back();
        large_[slot.largeIndex]->largeIndex = slot.largeIndex;
        large_.pop_back();
        return;
    }
    for (int y = slot.y0; y <= slot.y1; ++y)
        for (int x = slot.x0; x <= slot.x1; ++x) {
            auto it = cells_.find(Key(x, y));
            std::erase(it->second, &slot);
            if (it->second.empty()) cells_.erase(it);
        }
}

}  // namespace engine::detail
