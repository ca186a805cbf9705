// Tile layers and background images imported from level maps, for the renderer to draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

/// One tileset a tile layer draws from: an image cut into a grid of tiles.
struct TilesetRef {
    int firstGid = 1;      ///< Global id of the tileset's first tile.
    std::string image;     ///< Resource path of the image, with its extension.
    int tileWidth = 0;     ///< Pixels.
    int tileHeight = 0;
    int columns = 0;
    int tileCount = 0;
    int margin = 0;
    int spacing = 0;
};

/// A grid of tiles; the object's origin is the layer's bottom-left corner.
class TileLayer : public Component {
public:
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

    ~TileLayer() override;

    int width = 0;
    int height = 0;
    Vec2 tileSize{1, 1};  ///< World units per tile.
    /// Row-major, row 0 at the top; global tile id with the flip flags above, 0 for none.
    std::vector<std::uint32_t> tiles;
    std::vector<TilesetRef> tilesets;
    Color color = Color::White();
    int sortingOrder = 0;  ///< Layers draw in this order, lowest first.

    /// The tile (global id with flip flags) at a column and row (row 0 at the top); 0 outside.
    std::uint32_t TileAt(int column, int row) const;

protected:
    // Drawn while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
};

/// A picture behind or in front of a level, from an image layer.
class BackgroundImage : public Component {
public:
    ~BackgroundImage() override;

    std::string image;  ///< Resource path of the image, with its extension.
    Vec2 size{};        ///< World units; zero until the renderer knows the image.
    bool repeatX = false;
    bool repeatY = false;
    Vec2 parallax{1, 1};  ///< How fast it scrolls with the camera (1 = with the level).
    Color color = Color::White();
    int sortingOrder = 0;  ///< Map image layers count up from kFirstMapOrder, below every sprite and tile.

    /// The order of a map's first image layer; the next ones follow it, in the map's order.
    static constexpr int kFirstMapOrder = -30000;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
