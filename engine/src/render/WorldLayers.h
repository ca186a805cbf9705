// Tile layers and background images of the level data, drawn among the renderers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderModule.h"

namespace engine::detail {

/// Adds the enabled tile layers and background images (sorting layer `layer`) to the frame's
/// draw items.
void AddWorldLayers(const std::vector<const TileLayer*>& tileLayers, const std::vector<const BackgroundImage*>& backgrounds,
                    int layer, std::vector<DrawItem>& items, std::uint64_t (*sortKey)(int layer, int order, float depth));

}  // namespace engine::detail
