// Text meshes: SDL_ttf rasterisation cached per text, drawn through the sprite path.
#include "engine/render/TextMesh.h"

#include <map>

#include <SDL_ttf.h>

#include "DrawList.h"
#include "TexturePage.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Counts the calls made to the rasteriser, failed ones included; a text answered from its cache
// adds nothing.
std::uint64_t rasterised = 0;

// Open fonts by file and pixel size, kept for the whole run and closed at exit. The cache holds
// a start of the font library of its own, so the interface's fonts outlive it safely.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    bool libraryStarted = false;
    // Fonts must be closed while the library is still running, so TTF_Quit comes last. Entries of
    // fonts that failed to open are null and are passed over.
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (libraryStarted) TTF_Quit();
    }
};

TTF_Font* OpenFont(const std::string& resource, int size) {
    static FontCache cache;
    auto& fonts = cache.fonts;
    // A failed start leaves the flag false, so the next call tries again.
    if (!cache.libraryStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text: the font system did not start: ") + TTF_GetError());
            return nullptr;
        }
        cache.libraryStarted = true;
    }
    std::string file = kDefaultFont;
    if (!resource.empty()) {
        auto found = Resources::FindFile(resource, {".ttf"});
        if (!found) {
            Log::Error("Missing font '" + resource + "': using the built-in one");
        } else {
            file = found->string();
        }
    }
    // The key holds the resolved path, so an empty font name and a missing font share the default
    // font's entry at the same size.
    auto key = std::make_pair(file, size);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) Log::Error("Broken font '" + file + "': " + TTF_GetError());
    // A failed open is stored as null as well: a broken file is tried and logged once per size,
    // and later calls return null from the map.
    return fonts[key] = f;
}

}  // namespace

ENGINE_CLASS(TextMesh, engine::Renderer) {
    FIELD(text);
    FIELD(font);
    FIELD(fontSize);
    FIELD(characterSize);
    FIELD(anchor);
    FIELD(color);
}

std::uint64_t TextMesh::RasterisedCount() { return rasterised; }

const Sprite* TextMesh::Rasterised() const {
    // Rounds to the nearest whole pixel and keeps at least 1: fontSize 15 at scale 1.5 is 22.5,
    // which becomes 23.
    const int size = std::max(1, static_cast<int>(fontSize * Art::Scale() + 0.5f));
    if (cachedText_ == text && cachedFont_ == font && cachedSize_ == size) return cache_.get();
    // The key is recorded before the work, so a failure is remembered too: cache_ stays null and
    // the text is not tried again each frame until its text, font or size changes.
    cachedText_ = text;
    cachedFont_ = font;
    cachedSize_ = size;
    cache_.reset();
    TTF_Font* f = text.empty() ? nullptr : OpenFont(font, size);
    if (!f) return nullptr;
    // Rasterised in white so that Draw can tint it and a colour change needs no new raster. A wrap
    // width of 0 breaks lines at newlines only.
    SDL_Surface* pixels = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    ++rasterised;
    if (!pixels) {
        Log::Error("Text '" + text + "' could not be drawn: " + TTF_GetError(), &GetObject());
        return nullptr;
    }
    // The page takes over the surface, so it is not freed here. The pixels per unit carry the same
    // scale as the raster size: at scale 2 both double.
    cache_ = Art::SpriteOfPage(std::make_shared<TexturePage>(pixels), 100.0f * Art::Scale(), anchor);
    return cache_.get();
}

void TextMesh::Draw(detail::DrawList& list) const {
    const Sprite* s = Rasterised();
    if (!s) return;
    const Vec2 size = s->WorldSize() * characterSize;
    // Places the anchor at the object's origin: with anchor (0.5, 0.5) and size 4 by 2 the
    // rectangle runs from (-2, -1) to (2, 1).
    const Vec2 min{-anchor.x * size.x, -anchor.y * size.y};
    detail::DrawSpriteRect(list, *s, material, GetTransform().LocalToWorld(), min, min + size, {}, {1, 1}, color);
}

}  // namespace engine
