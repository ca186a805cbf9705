// The frame's geometry: world points turned into screen vertices, batched per texture and blend.
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

class TexturePage;
struct Sprite;

namespace detail {

/// How world units map onto the screen this frame.
struct View {
    Vec2 center;               ///< World point at the middle of the screen (shake included).
    float pixelsPerUnit = 72;  ///< Screen pixels per world unit.
    float width = 1280, height = 720;
};

/// A colour clamped to bytes.
SDL_Color ToBytes(Color c);

/// Calls f(from, to, texFrom, texTo) for the pieces of [t0, t1] (in texture repeats) cut at
/// whole repeats: `from`/`to` run 0..1 over the whole span, `texFrom`/`texTo` 0..1 in the texture.
template <class F>
void ForEachRepeat(float t0, float t1, F&& f) {
    const float length = t1 - t0;
    if (length <= 0) return;
    float t = t0;
    while (t < t1) {
        float next = std::min(std::floor(t) + 1, t1);
        float base = std::floor(t);
        f((t - t0) / length, (next - t0) / length, t - base, next - base);
        if (next - t < 1e-6f) break;  // float steps too small to advance
        t = next;
    }
}

class DrawList {
public:
    DrawList(SDL_Renderer* renderer, const View& view);
    ~DrawList() { Flush(); }
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    const View& GetView() const { return view_; }
    /// Screen pixels of a world point.
    SDL_FPoint ToScreen(Vec2 world) const {
        return {view_.width * 0.5f + (world.x - view_.center.x) * view_.pixelsPerUnit,
                view_.height * 0.5f - (world.y - view_.center.y) * view_.pixelsPerUnit};
    }
    /// A quad from world corners (bottom-left, bottom-right, top-right, top-left) with texture
    /// coordinates 0..1 per corner; a null page draws flat colour.
    void Quad(TexturePage* page, Material material, const Vec2 (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color) {
        Quad(page, material, corners, uv, {color, color, color, color});
    }
    /// The same with a colour per corner.
    void Quad(TexturePage* page, Material material, const Vec2 (&corners)[4], const SDL_FPoint (&uv)[4],
              const SDL_Color (&colors)[4]);
    /// Screen-space triangles (vertex positions already in pixels); a null page draws flat colour.
    void Triangles(TexturePage* page, Material material, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    /// Draws what is batched.
    void Flush();
    int Batches() const { return batches_; }

private:
    void Use(TexturePage* page, Material material);
    void Append(SDL_Vertex vertex);

    Material material_ = Material::Normal;
    SDL_Renderer* renderer_;
    View view_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    bool started_ = false;
    int batches_ = 0;
};

/// Draws the rectangle [x0, x1] x [y0, y1] of local space through `toWorld`, showing the sprite
/// repeated `repeat` times and shifted by `offset` (both in sprite fractions), wrapping around.
void DrawSpriteRect(DrawList& list, const Sprite& sprite, Material material, const Mat34& toWorld, Vec2 min, Vec2 max,
                    Vec2 offset, Vec2 repeat, Color color);

}  // namespace detail
}  // namespace engine
