// Pixels kept in memory and the texture made from them for the renderer currently drawing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include <SDL.h>

namespace engine {

namespace detail {
/// The renderer textures are made for, or null when nothing draws.
SDL_Renderer* CurrentRenderer();
/// Changes every time the current renderer does, so stale textures are never used.
std::uint64_t RendererGeneration();
/// Makes `renderer` current; call with null before destroying a renderer.
void SetCurrentRenderer(SDL_Renderer* renderer);
/// Page pixels sent to a renderer so far, by every page.
std::uint64_t TextureUploads();
}  // namespace detail

/// One image in memory (an atlas page, a rasterised text) and its textures: the normal one and
/// a solid-white twin with the same alpha for the flash material.
class TexturePage : public std::enable_shared_from_this<TexturePage> {
public:
    /// A transparent page of that size.
    TexturePage(int width, int height);
    /// Takes ownership of the surface (converted to RGBA).
    explicit TexturePage(SDL_Surface* pixels);
    ~TexturePage();
    TexturePage(const TexturePage&) = delete;
    TexturePage& operator=(const TexturePage&) = delete;

    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    /// The pixels; call Changed() after writing them.
    SDL_Surface* Pixels() { return surface_; }
    /// Marks the textures out of date.
    void Changed();
    /// The texture for the current renderer, made or refreshed on demand; null when none draws.
    SDL_Texture* Texture(bool white);
    /// True when every pixel of the rectangle is fully opaque (remembered until the pixels change).
    bool IsOpaque(const SDL_Rect& rect);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        bool stale = true;
    };
    SDL_Surface* MakeWhite() const;

    SDL_Surface* surface_;
    Cached cached_[2];
    std::map<std::tuple<int, int, int, int>, bool> opaque_;
};

}  // namespace engine
