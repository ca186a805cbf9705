// Registration of the tile layer and background components; they join the render module while enabled.
#include "engine/data/TileLayer.h"

#include "engine/World.h"
#include "engine/render/RenderModule.h"

namespace engine {

// Adds tile layers and background images to the render module on enable and takes them out on
// disable, answers which tile a cell holds, and lists the fields of these types for lookup by
// name.
TileLayer::~TileLayer() = default;
BackgroundImage::~BackgroundImage() = default;

void TileLayer::OnEnable() { GetWorld().GetSystem<RenderModule>().AddWorldLayer(*this); }
void BackgroundImage::OnEnable() { GetWorld().GetSystem<RenderModule>().AddWorldLayer(*this); }

void TileLayer::OnDisable() {
    // FindSystem may give null, in which case there is no list left to leave.
    if (auto* module = GetWorld().FindSystem<RenderModule>()) module->RemoveWorldLayer(*this);
}
void BackgroundImage::OnDisable() {
    if (auto* module = GetWorld().FindSystem<RenderModule>()) module->RemoveWorldLayer(*this);
}

// Returns the raw value, flip flags included. Cells outside the layer, or past the end of a short
// tiles list, read as 0, the empty tile.
std::uint32_t TileLayer::TileAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    size_t index = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
    return index < tiles.size() ? tiles[index] : 0;
}

ENGINE_RECORD(TilesetRef) {
    FIELD(firstGid);
    FIELD(image);
    FIELD(tileWidth);
    FIELD(tileHeight);
    FIELD(columns);
    FIELD(tileCount);
    FIELD(margin);
    FIELD(spacing);
}

ENGINE_CLASS(TileLayer, Component) {
    FIELD(width);
    FIELD(height);
    FIELD(tileSize);
    FIELD(tiles);
    FIELD(tilesets);
    FIELD(color);
    FIELD(sortingOrder);
}

ENGINE_CLASS(BackgroundImage, Component) {
    FIELD(image);
    FIELD(size);
    FIELD(repeatX);
    FIELD(repeatY);
    FIELD(parallax);
    FIELD(color);
    FIELD(sortingOrder);
}

}  // namespace engine
