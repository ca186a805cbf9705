// Recording of the frame's geometry and its submission: batched triangles, or whole-pixel copies
// where the software renderer would otherwise rasterise triangles texel by texel.
#include "DrawList.h"

#include <algorithm>

#include "TexturePage.h"
#include "engine/render/Sprite.h"

namespace engine::detail {
namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Texels a texture-coordinate span covers, snapped outwards to whole texels. A little slack
// absorbs float error, and half-texel insets (which keep GPU filtering off neighbours) come out
// as the full cell.
std::pair<int, int> TexelSpan(float from, float to, int size) {
    const float lo = std::min(from, to) * static_cast<float>(size), hi = std::max(from, to) * static_cast<float>(size);
    const int a = std::clamp(static_cast<int>(std::floor(lo + 0.01f)), 0, size - 1);
    const int b = std::clamp(static_cast<int>(std::ceil(hi - 0.01f)), a + 1, size);
    return {a, b};
}

}  // namespace

SDL_Color ToBytes(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

DrawList::DrawList(QuadPath path, const View& view) : path_(path), view_(view) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

void DrawList::Reset(QuadPath path, const View& view) {
    path_ = path;
    view_ = view;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    copies_.clear();
    kept_.clear();
    culled_ = 0;
}

DrawList::Command& DrawList::Open(TexturePage* page, Material material, bool copy) {
    const bool white = material == Material::White;
    const SDL_BlendMode blend = material == Material::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (!copy && !commands_.empty()) {
        Command& last = commands_.back();
        if (!last.copy && last.page == page && last.white == white && last.blend == blend) return last;
    }
    if (page && (commands_.empty() || commands_.back().page != page))
        if (auto owner = page->weak_from_this().lock()) kept_.push_back(std::move(owner));
    commands_.push_back({page, white, blend, copy ? static_cast<int>(copies_.size()) : static_cast<int>(indices_.size()), 0, copy});
    return commands_.back();
}

SDL_Vertex DrawList::Tinted(SDL_Vertex v, Material material) const {
    // The flash material is solid white: the tint only lends its alpha.
    if (material == Material::White) v.color.r = v.color.g = v.color.b = 255;
    return v;
}

bool DrawList::OffScreen(std::span<const SDL_Vertex> vertices) const {
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= view_.width || y0 >= view_.height;
}

void DrawList::Quad(TexturePage* page, Material material, const Vec2 (&corners)[4], const SDL_FPoint (&uv)[4],
                    const SDL_Color (&colors)[4]) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {ToScreen(corners[i]), colors[i], uv[i]};
    ScreenQuad(page, material, v);
}

void DrawList::ScreenQuad(TexturePage* page, Material material, const SDL_Vertex (&corners)[4]) {
    if (OffScreen(corners)) {
        ++culled_;
        return;
    }
    if (path_ == QuadPath::Copies && TryCopy(page, material, corners)) return;
    // The software renderer blits two triangles sharing a top-left to bottom-right diagonal as a
    // copy of the texels between those two corners, which mirrors a quarter-turned or transposed
    // picture: such quads are split along the other diagonal.
    static constexpr int kAcross02[6] = {0, 1, 2, 0, 2, 3};
    static constexpr int kAcross13[6] = {0, 1, 3, 1, 2, 3};
    const SDL_FPoint a = corners[0].position, b = corners[2].position;
    const bool downRight02 = (a.x - b.x) * (a.y - b.y) > 0;
    Triangles(page, material, corners, path_ == QuadPath::Copies && downRight02 ? kAcross13 : kAcross02);
}

// An upright rectangle whose texture runs along its axes (flips included) is a copy of a
// rectangle of texels: the software renderer blits it instead of rasterising two triangles.
bool DrawList::TryCopy(TexturePage* page, Material material, const SDL_Vertex (&v)[4]) {
    for (int i = 1; i < 4; ++i)
        if (!SameColor(v[i].color, v[0].color)) return false;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex &a = v[i], &b = v[(i + 1) % 4];
        // Edges alternate between horizontal and vertical, texture coordinates with them.
        const bool horizontal = (i % 2 == 0) == (v[0].position.y == v[1].position.y);
        if (horizontal ? (a.position.y != b.position.y || a.tex_coord.y != b.tex_coord.y)
                       : (a.position.x != b.position.x || a.tex_coord.x != b.tex_coord.x))
            return false;
    }
    // Corner 0 and 2 are opposite; left/right and top/bottom from them.
    const SDL_Vertex& p = v[0];
    const SDL_Vertex& q = v[2];
    const SDL_Vertex& left = p.position.x <= q.position.x ? p : q;
    const SDL_Vertex& right = &left == &p ? q : p;
    const SDL_Vertex& top = p.position.y <= q.position.y ? p : q;
    const SDL_Vertex& bottom = &top == &p ? q : p;
    Copy c;
    // Whole pixels from rounded edges: neighbours that share an edge share the pixel column.
    const float x0 = std::round(left.position.x), x1 = std::round(right.position.x);
    const float y0 = std::round(top.position.y), y1 = std::round(bottom.position.y);
    if (x1 <= x0 || y1 <= y0) return true;  // thinner than a pixel: nothing to show
    c.target = {x0, y0, x1 - x0, y1 - y0};
    c.flip = static_cast<SDL_RendererFlip>((left.tex_coord.x > right.tex_coord.x ? SDL_FLIP_HORIZONTAL : 0) |
                                           (top.tex_coord.y > bottom.tex_coord.y ? SDL_FLIP_VERTICAL : 0));
    c.color = Tinted(v[0], material).color;
    SDL_BlendMode blend = material == Material::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (page) {
        const auto [sx0, sx1] = TexelSpan(left.tex_coord.x, right.tex_coord.x, page->Width());
        const auto [sy0, sy1] = TexelSpan(top.tex_coord.y, bottom.tex_coord.y, page->Height());
        c.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    }
    // Opaque pixels at full alpha replace what is below: no blending needed.
    if (blend == SDL_BLENDMODE_BLEND && c.color.a == 255 && (!page || page->IsOpaque(c.source))) blend = SDL_BLENDMODE_NONE;
    Command& command = Open(page, material, true);
    command.blend = blend;
    command.count = 1;
    copies_.push_back(c);
    return true;
}

void DrawList::Triangles(TexturePage* page, Material material, std::span<const SDL_Vertex> vertices,
                         std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (OffScreen(vertices)) {
        ++culled_;
        return;
    }
    Command& command = Open(page, material, false);
    const int base = static_cast<int>(vertices_.size());
    for (const SDL_Vertex& v : vertices) vertices_.push_back(Tinted(v, material));
    for (int i : indices) indices_.push_back(base + i);
    command.count += static_cast<int>(indices.size());
}

void DrawList::Submit(SDL_Renderer* renderer) {
    for (const Command& command : commands_) {
        SDL_Texture* texture = command.page ? command.page->Texture(command.white) : nullptr;
        if (command.page && !texture) continue;
        if (!command.copy) {
            if (texture) {
                SDL_SetTextureBlendMode(texture, command.blend);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, command.blend);
            }
            SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data() + command.first, command.count);
            continue;
        }
        const Copy& c = copies_[static_cast<size_t>(command.first)];
        if (!texture) {
            SDL_SetRenderDrawBlendMode(renderer, command.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.target);
            continue;
        }
        SDL_SetTextureBlendMode(texture, command.blend);
        SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(texture, c.color.a);
        if (c.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, texture, &c.source, &c.target);
        else SDL_RenderCopyExF(renderer, texture, &c.source, &c.target, 0, nullptr, c.flip);
    }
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
