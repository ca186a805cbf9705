// Texture pages: surfaces in memory turned into textures for whichever renderer draws.
#include "TexturePage.h"

#include <cstring>
#include <vector>

namespace engine {
namespace detail {
namespace {
SDL_Renderer* currentRenderer = nullptr;
// Starts at 1 while a page's cache entries start at 0, so the first request for a texture finds a
// mismatch and builds one.
std::uint64_t generation = 1;
std::uint64_t uploads = 0;
Uint32 textureFormat = SDL_PIXELFORMAT_RGBA32;

// The software renderer blends fastest between pixels of one layout: its textures take the
// target's layout (with alpha). GPU renderers take RGBA as it is.
Uint32 TextureFormatFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        info.num_texture_formats == 0)
        return SDL_PIXELFORMAT_RGBA32;
    // A layout without alpha is answered by the one with the same channel order and an alpha byte,
    // so sprites keep their transparency and no channels need swapping when blending.
    switch (info.texture_formats[0]) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_RGB888: return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_BGR888: return SDL_PIXELFORMAT_ABGR8888;
        default: return SDL_PIXELFORMAT_RGBA32;
    }
}
}  // namespace

std::uint64_t TextureUploads() { return uploads; }

SDL_Renderer* CurrentRenderer() { return currentRenderer; }
std::uint64_t RendererGeneration() { return generation; }
// The generation goes up even when the same renderer is set again, so each page then makes its
// textures anew. Passing null before a renderer is destroyed marks its textures as gone, which
// keeps a page's destructor from destroying them a second time.
void SetCurrentRenderer(SDL_Renderer* renderer) {
    currentRenderer = renderer;
    textureFormat = TextureFormatFor(renderer);
    ++generation;
}
}  // namespace detail

TexturePage::TexturePage(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    SDL_FillRect(surface_, nullptr, 0);
}

// The page keeps a converted copy, and the surface passed in is freed here; the caller must not
// use it afterwards.
TexturePage::TexturePage(SDL_Surface* pixels) : surface_(SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0)) {
    SDL_FreeSurface(pixels);
}

TexturePage::~TexturePage() {
    // Textures of a renderer that is gone were freed with it.
    for (Cached& c : cached_)
        if (c.texture && c.generation == detail::RendererGeneration()) SDL_DestroyTexture(c.texture);
    SDL_FreeSurface(surface_);
}

// Nothing is uploaded here. Several changes between two draws therefore cost one upload per
// texture, made by the next Texture() call. The remembered opacity answers depend on the pixels,
// so they go as well.
void TexturePage::Changed() {
    for (Cached& c : cached_) c.stale = true;
    opaque_.clear();
}

bool TexturePage::IsOpaque(const SDL_Rect& rect) {
    const auto key = std::make_tuple(rect.x, rect.y, rect.w, rect.h);
    if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
    // A rectangle reaching outside the page counts as not opaque, and the loop below then reads no
    // pixels. An empty rectangle inside the page has no pixel to fail and counts as opaque.
    bool opaque = surface_ && rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= surface_->w && rect.y + rect.h <= surface_->h;
    for (int y = rect.y; opaque && y < rect.y + rect.h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        for (int x = rect.x; x < rect.x + rect.w; ++x)
            if (row[x * 4 + 3] != 0xFF) {  // RGBA32: alpha is the fourth byte
                opaque = false;
                break;
            }
    }
    return opaque_[key] = opaque;
}

// Returns a new surface that the caller must free. The alpha byte is left as it was, so the shape
// and its soft edges survive.
SDL_Surface* TexturePage::MakeWhite() const {
    SDL_Surface* white = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_LockSurface(white);
    for (int y = 0; y < white->h; ++y) {
        auto* row = static_cast<Uint8*>(white->pixels) + y * white->pitch;
        for (int x = 0; x < white->w; ++x) std::memset(row + x * 4, 0xFF, 3);  // RGBA32: R, G, B then A
    }
    SDL_UnlockSurface(white);
    return white;
}

SDL_Texture* TexturePage::Texture(bool white) {
    SDL_Renderer* renderer = detail::CurrentRenderer();
    if (!renderer || !surface_) return nullptr;
    Cached& c = cached_[white ? 1 : 0];
    if (c.generation != detail::RendererGeneration()) {
        // The old handle is forgotten, not destroyed: it belongs to an earlier generation, whose
        // renderer frees its own textures. Marking the entry stale forces an upload into the new
        // texture.
        c.texture = nullptr;
        c.generation = detail::RendererGeneration();
        c.stale = true;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer, detail::textureFormat, SDL_TEXTUREACCESS_STATIC, surface_->w, surface_->h);
        if (!c.texture) return nullptr;
    }
    if (c.stale) {
        SDL_Surface* source = white ? MakeWhite() : surface_;
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        SDL_QueryTexture(c.texture, &format, nullptr, nullptr, nullptr);
        // SDL_UpdateTexture copies bytes without converting them, so the pixels must already be in
        // the texture's own layout.
        if (format == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(c.texture, nullptr, source->pixels, source->pitch);
        } else {
            std::vector<Uint32> converted(static_cast<size_t>(source->w) * static_cast<size_t>(source->h));
            // The converted rows are packed with no padding: 100 pixels at 4 bytes make a pitch of
            // 400, whatever the source's pitch is.
            const int pitch = source->w * 4;
            SDL_ConvertPixels(source->w, source->h, SDL_PIXELFORMAT_RGBA32, source->pixels, source->pitch, format,
                              converted.data(), pitch);
            SDL_UpdateTexture(c.texture, nullptr, converted.data(), pitch);
        }
        // The white copy was made for this upload alone; the other source is surface_, which the
        // page still owns.
        if (white) SDL_FreeSurface(source);
        c.stale = false;
        ++detail::uploads;
    }
    return c.texture;
}

}  // namespace engine
