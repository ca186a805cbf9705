// Drawing of tile layers (only the tiles in view) and of repeating, parallax background images.
#include "WorldLayers.h"

#include <algorithm>
#include <cmath>

#include "DrawList.h"
#include "TexturePage.h"
#include "engine/Transform.h"
#include "engine/data/TileLayer.h"
#include "engine/render/Sprite.h"

namespace engine::detail {
namespace {

struct Bounds {
    Vec2 min, max;
};

Bounds VisibleWorld(const View& v) {
    const Vec2 half{v.width * 0.5f / v.pixelsPerUnit, v.height * 0.5f / v.pixelsPerUnit};
    return {v.center - half, v.center + half};
}

const TilesetRef* TilesetOf(const TileLayer& layer, std::uint32_t gid) {
    const TilesetRef* found = nullptr;
    for (const TilesetRef& t : layer.tilesets)
        if (static_cast<std::uint32_t>(t.firstGid) <= gid && (!found || t.firstGid > found->firstGid)) found = &t;
    return found;
}

void DrawTile(DrawList& list, const Sprite& image, const TilesetRef& set, std::uint32_t tile, Vec2 min, Vec2 max,
              SDL_Color color) {
    const int index = static_cast<int>((tile & TileLayer::kGidMask) - static_cast<std::uint32_t>(set.firstGid));
    if (set.columns <= 0 || index < 0 || (set.tileCount > 0 && index >= set.tileCount)) return;
    TexturePage* page = image.page.get();
    // The tileset counts pixels of its file; the atlas holds the image as rasterised.
    const Vec2 s = image.rasterScale;
    const float x = image.rect.x + static_cast<float>(set.margin + (index % set.columns) * (set.tileWidth + set.spacing)) * s.x;
    const float y = image.rect.y + static_cast<float>(set.margin + (index / set.columns) * (set.tileHeight + set.spacing)) * s.y;
    const float w = static_cast<float>(set.tileWidth) * s.x, h = static_cast<float>(set.tileHeight) * s.y;
    const float pw = static_cast<float>(page->Width()), ph = static_cast<float>(page->Height());
    // Half a texel inside the cut: filtering never reaches into the spacing or a neighbour.
    const float u0 = (x + 0.5f) / pw, u1 = (x + w - 0.5f) / pw, vTop = (y + 0.5f) / ph, vBottom = (y + h - 0.5f) / ph;
    const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    // As Tiled draws flags: the diagonal flip (a mirror about the top-left to bottom-right
    // diagonal) first, then the horizontal, then the vertical one.
    if (tile & TileLayer::kFlipDiagonal) std::swap(uv[0], uv[2]);
    if (tile & TileLayer::kFlipHorizontal) std::swap(uv[0], uv[1]), std::swap(uv[3], uv[2]);
    if (tile & TileLayer::kFlipVertical) std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
    list.Quad(page, Material::Normal, corners, uv, color);
}

void DrawTileLayer(const Component& c, DrawList& list) {
    const auto& layer = static_cast<const TileLayer&>(c);
    const Vec2 origin = layer.GetTransform().Position().XY();
    const Vec3 scale = layer.GetTransform().LossyScale();
    const Vec2 cell{layer.tileSize.x * scale.x, layer.tileSize.y * scale.y};
    if (cell.x <= 0 || cell.y <= 0) return;
    const Bounds view = VisibleWorld(list.GetView());
    // Columns from the left, rows counted up from the bottom edge.
    const int c0 = std::max(0, static_cast<int>(std::floor((view.min.x - origin.x) / cell.x)));
    const int c1 = std::min(layer.width - 1, static_cast<int>(std::floor((view.max.x - origin.x) / cell.x)));
    const int up0 = std::max(0, static_cast<int>(std::floor((view.min.y - origin.y) / cell.y)));
    const int up1 = std::min(layer.height - 1, static_cast<int>(std::floor((view.max.y - origin.y) / cell.y)));
    const SDL_Color color = ToBytes(layer.color);
    // One look-up of each tileset's image per frame, not one per tile.
    std::vector<std::shared_ptr<Sprite>> images(layer.tilesets.size());
    for (int up = up0; up <= up1; ++up)
        for (int col = c0; col <= c1; ++col) {
            const std::uint32_t tile = layer.TileAt(col, layer.height - 1 - up);
            const TilesetRef* set = tile ? TilesetOf(layer, tile & TileLayer::kGidMask) : nullptr;
            if (!set) continue;
            auto& image = images[static_cast<size_t>(set - layer.tilesets.data())];
            if (!image) image = Art::LoadSprite(set->image);
            // Each edge from its own index, so neighbours share it to the bit and no seam shows.
            const Vec2 min{origin.x + col * cell.x, origin.y + up * cell.y};
            const Vec2 max{origin.x + (col + 1) * cell.x, origin.y + (up + 1) * cell.y};
            DrawTile(list, *image, *set, tile, min, max, color);
        }
}

void DrawBackground(const Component& c, DrawList& list) {
    const auto& bg = static_cast<const BackgroundImage&>(c);
    const auto image = Art::LoadSprite(bg.image);
    const Vec2 size = bg.size.x > 0 && bg.size.y > 0 ? bg.size : image->WorldSize();
    const View& v = list.GetView();
    // The object marks the picture's top-left corner, where the camera centred on the parent's
    // origin sees it; parallax 1 moves with the level, 0 stays fixed on the screen.
    const Transform& t = bg.GetTransform();
    const Vec2 anchor = t.Parent() ? t.Parent()->Position().XY() : Vec2{};
    const Vec2 scroll{(v.center.x - anchor.x) * (1 - bg.parallax.x), (v.center.y - anchor.y) * (1 - bg.parallax.y)};
    const Vec2 origin = t.Position().XY() + scroll - Vec2{0, size.y};
    const Bounds view = VisibleWorld(v);
    Vec2 min = origin, max = origin + size, repeat{1, 1};
    auto spread = [](float lo, float hi, float o, float s, float& outMin, float& outMax, float& count) {
        const float k0 = std::floor((lo - o) / s), k1 = std::ceil((hi - o) / s);
        outMin = o + k0 * s;
        outMax = o + k1 * s;
        count = std::max(k1 - k0, 1.0f);
    };
    if (bg.repeatX) spread(view.min.x, view.max.x, origin.x, size.x, min.x, max.x, repeat.x);
    if (bg.repeatY) spread(view.min.y, view.max.y, origin.y, size.y, min.y, max.y, repeat.y);
    DrawSpriteRect(list, *image, Material::Normal, Mat34{}, min, max, {}, repeat, bg.color);
}

}  // namespace

void AddWorldLayers(const std::vector<const TileLayer*>& tileLayers, const std::vector<const BackgroundImage*>& backgrounds,
                    int layer, std::vector<DrawItem>& items, std::uint64_t (*sortKey)(int layer, int order, float depth)) {
    for (const TileLayer* t : tileLayers)
        items.push_back({sortKey(layer, t->sortingOrder, t->GetTransform().Position().z), 0, t, &DrawTileLayer});
    for (const BackgroundImage* b : backgrounds)
        if (!b->image.empty())
            items.push_back({sortKey(layer, b->sortingOrder, b->GetTransform().Position().z), 0, b, &DrawBackground});
}

}  // namespace engine::detail
