// The frame's geometry: world points turned into screen vertices, recorded as batches per
// texture and blend, and sent to the renderer in one go when the picture is wanted.
#pragma once

#include <cmath>
#include <memory>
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

/// How recorded quads reach the renderer.
enum class QuadPath {
    Geometry,  ///< Triangles, batched per texture and blend (renderers with a GPU).
    Copies,    ///< Upright rectangles as whole-pixel copies, the rest as triangles (software).
};

/// The frame's drawing, recorded in order. Nothing reaches the renderer before Submit, so each
/// texture page is uploaded at most once however often its pixels change while recording, and a
/// frame whose picture nobody keeps costs no drawing at all.
class DrawList {
public:
    DrawList(QuadPath path, const View& view);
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
    /// A quad of screen-space vertices (pixels), in order around it; a null page draws flat colour.
    void ScreenQuad(TexturePage* page, Material material, const SDL_Vertex (&corners)[4]);
    /// Screen-space triangles (vertex positions already in pixels); a null page draws flat colour.
    void Triangles(TexturePage* page, Material material, std::span<const SDL_Vertex> vertices, std::span<const int> indices);

    /// Sends everything recorded to `renderer`, in order.
    void Submit(SDL_Renderer* renderer);
    /// Forgets what was recorded and starts a frame with this view.
    void Reset(QuadPath path, const View& view);
    /// Renderer calls Submit makes (geometry batches and copies).
    int Batches() const { return static_cast<int>(commands_.size()); }
    /// Quads left out because they lay off the screen.
    int Culled() const { return culled_; }

    /// One renderer call of the recording.
    struct Command {
        TexturePage* page;      ///< Null for flat colour.
        bool white;             ///< The page's solid-white twin (flash material).
        SDL_BlendMode blend;
        int first, count;       ///< Geometry: range of indices_; a copy: its index in copies_.
        bool copy;
    };
    struct Copy {
        SDL_Rect source;
        SDL_FRect target;
        SDL_RendererFlip flip;
        SDL_Color color;
    };
    // The recording, read-only (benchmarks replay it through bare SDL).
    const std::vector<Command>& Commands() const { return commands_; }
    const std::vector<Copy>& Copies() const { return copies_; }
    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    Command& Open(TexturePage* page, Material material, bool copy);
    bool TryCopy(TexturePage* page, Material material, const SDL_Vertex (&v)[4]);
    bool OffScreen(std::span<const SDL_Vertex> vertices) const;
    SDL_Vertex Tinted(SDL_Vertex v, Material material) const;

    QuadPath path_;
    View view_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Copy> copies_;
    std::vector<std::shared_ptr<TexturePage>> kept_;  // pages stay alive until the frame is drawn
    int culled_ = 0;
};

/// Draws the rectangle [x0, x1] x [y0, y1] of local space through `toWorld`, showing the sprite
/// repeated `repeat` times and shifted by `offset` (both in sprite fractions), wrapping around.
void DrawSpriteRect(DrawList& list, const Sprite& sprite, Material material, const Mat34& toWorld, Vec2 min, Vec2 max,
                    Vec2 offset, Vec2 repeat, Color color);

}  // namespace detail
}  // namespace engine
