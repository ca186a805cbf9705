// Batching of the frame's geometry into as few SDL_RenderGeometry calls as textures allow.
#include "DrawList.h"

#include <algorithm>

#include "TexturePage.h"
#include "engine/render/Sprite.h"

namespace engine::detail {

SDL_Color ToBytes(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

DrawList::DrawList(SDL_Renderer* renderer, const View& view) : renderer_(renderer), view_(view) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

void DrawList::Use(TexturePage* page, Material material) {
    SDL_Texture* texture = page ? page->Texture(material == Material::White) : nullptr;
    SDL_BlendMode blend = material == Material::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    material_ = material;
    if (started_ && texture == texture_ && blend == blend_) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
    started_ = true;
}

void DrawList::Append(SDL_Vertex vertex) {
    // The flash material is solid white: the tint only lends its alpha.
    if (material_ == Material::White) vertex.color.r = vertex.color.g = vertex.color.b = 255;
    vertices_.push_back(vertex);
}

void DrawList::Quad(TexturePage* page, Material material, const Vec2 (&corners)[4], const SDL_FPoint (&uv)[4],
                    const SDL_Color (&colors)[4]) {
    Use(page, material);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) Append({ToScreen(corners[i]), colors[i], uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawList::Triangles(TexturePage* page, Material material, std::span<const SDL_Vertex> vertices,
                         std::span<const int> indices) {
    Use(page, material);
    const int base = static_cast<int>(vertices_.size());
    for (const SDL_Vertex& v : vertices) Append(v);
    for (int i : indices) indices_.push_back(base + i);
}

void DrawList::Flush() {
    if (indices_.empty()) return;
    if (texture_) SDL_SetTextureBlendMode(texture_, blend_);
    else SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

void DrawSpriteRect(DrawList& list, const Sprite& sprite, Material material, const Mat34& toWorld, Vec2 min, Vec2 max,
                    Vec2 offset, Vec2 repeat, Color color) {
    TexturePage* page = sprite.page.get();
    if (!page) return;
    const float pw = static_cast<float>(page->Width()), ph = static_cast<float>(page->Height());
    const PixelRect& r = sprite.rect;
    const SDL_Color bytes = ToBytes(color);
    // Texture fraction (s across, t up) to page coordinates.
    auto uv = [&](float s, float t) { return SDL_FPoint{(r.x + s * r.w) / pw, (r.y + (1 - t) * r.h) / ph}; };
    auto at = [&](float fx, float fy) {
        Vec3 p = toWorld.MultiplyPoint({min.x + (max.x - min.x) * fx, min.y + (max.y - min.y) * fy, 0});
        return p.XY();
    };
    ForEachRepeat(offset.x, offset.x + repeat.x, [&](float x0, float x1, float s0, float s1) {
        ForEachRepeat(offset.y, offset.y + repeat.y, [&](float y0, float y1, float t0, float t1) {
            const Vec2 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
            const SDL_FPoint uvs[4] = {uv(s0, t0), uv(s1, t0), uv(s1, t1), uv(s0, t1)};
            list.Quad(page, material, corners, uvs, bytes);
        });
    });
}

}  // namespace engine::detail
