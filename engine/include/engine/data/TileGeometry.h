// Solid geometry of a tile layer: tiles merged into few convex polygons that physics can use.
#pragma once

#include <vector>

#include "engine/Vector.h"

namespace engine {

using Polygon = std::vector<Vec2>;

/// Box2D polygons have at most this many vertices.
constexpr int kMaxPolygonVertices = 8;

/// The solid cells of a tile layer.
struct SolidGrid {
    int width = 0;
    int height = 0;
    /// Per cell, row-major with row 0 at the bottom: -1 empty, 0 a full square, k > 0 shape k - 1.
    std::vector<int> cells;
    /// Convex pieces of each partial tile shape, in cell units (0..1, y up).
    std::vector<std::vector<Polygon>> shapes;
};

/// The solid cells as few convex, counter-clockwise polygons of at most 8 vertices, in cell
/// units with the origin at the grid's bottom-left corner.
std::vector<Polygon> BuildSolidGeometry(const SolidGrid& grid);

/// A simple polygon (either winding) as convex counter-clockwise pieces of at most 8 vertices;
/// empty when it has no area.
std::vector<Polygon> ConvexPieces(Polygon polygon);

}  // namespace engine
