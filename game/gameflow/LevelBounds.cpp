// A map's extent is the union of its tile layers: each starts at its object's origin (the
// layer's bottom-left corner) and spans its grid of tiles.
#include "gameflow/LevelBounds.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/data/TileLayer.h"

std::optional<engine::Bounds2D> LevelBounds(engine::Object& levelMap) {
    std::optional<engine::Bounds2D> bounds;
    for (const engine::TileLayer* layer : levelMap.GetComponentsInChildren<engine::TileLayer>(true)) {
        if (layer->width <= 0 || layer->height <= 0) continue;
        const engine::Vec3 corner = layer->GetObject().GetTransform().Position();
        const engine::Vec2 min{corner.x, corner.y};
        const engine::Vec2 max = min + engine::Vec2{layer->width * layer->tileSize.x, layer->height * layer->tileSize.y};
        if (!bounds) {
            bounds = engine::Bounds2D{min, max};
            continue;
        }
        bounds->min = {std::min(bounds->min.x, min.x), std::min(bounds->min.y, min.y)};
        bounds->max = {std::max(bounds->max.x, max.x), std::max(bounds->max.y, max.y)};
    }
    return bounds;
}
