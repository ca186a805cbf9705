// The art library: PNG and SVG images loaded once, packed into atlases, cut into sprites.
#include <algorithm>
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "Atlas.h"
#include "SpriteSheet.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

namespace engine::Art {
namespace {

using detail::SheetFrame;
using detail::SpriteSheet;
using detail::ReadSpriteSheet;

constexpr int kDesignHeight = 720;  // art is drawn for this screen height

struct Library {
    detail::Atlas atlas;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;  // by full path, frame included
    std::vector<std::string> images;  // paths of the images read from files, drawn again on a new scale
    float scale = 1;
};

Library& Lib() {
    static Library library;
    return library;
}

std::shared_ptr<Sprite> MakeSolid(int size, float pixelsPerUnit, Uint32 (*colorAt)(int x, int y)) {
    auto page = std::make_shared<TexturePage>(size, size);
    SDL_Surface* s = page->Pixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = colorAt(x, y);
    page->Changed();
    return SpriteOfPage(page, pixelsPerUnit, {0.5f, 0.5f});
}

Uint32 Rgba(Uint8 r, Uint8 g, Uint8 b) {
    static SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    return SDL_MapRGBA(format, r, g, b, 255);
}

// An image file's pixels and how many of them stand for one pixel of the file on each axis.
struct Raster {
    SDL_Surface* surface = nullptr;
    Vec2 scale{1, 1};
};

Raster Rasterise(const std::filesystem::path& file, bool svg, float scale) {
    if (!svg) return {IMG_Load(file.c_str())};
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return {};
    SDL_Surface* natural = IMG_LoadSVG_RW(rw);
    if (!natural || scale == 1 || natural->w <= 0 || natural->h <= 0) {
        SDL_RWclose(rw);
        return {natural};
    }
    const int naturalW = natural->w, naturalH = natural->h;
    const int w = std::max(1, static_cast<int>(naturalW * scale + 0.5f)), h = std::max(1, static_cast<int>(naturalH * scale + 0.5f));
    SDL_FreeSurface(natural);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return {sized, {static_cast<float>(w) / naturalW, static_cast<float>(h) / naturalH}};
}

using CutSprites = std::vector<std::pair<std::string, Sprite>>;

// Reads an image into the atlas and cuts its sprites: the whole image under its path, and one
// per frame of its sheet description under "path#frame". None (the reason logged) when the
// image cannot be read.
CutSprites ReadImage(Library& lib, const std::string& path) {
    auto file = Resources::FindFile(path, {".png", ".svg"});
    if (!file) {
        Log::Error("Missing image '" + path + "': drawn as a placeholder");
        return {};
    }
    const bool svg = file->extension() == ".svg";
    const Raster raster = Rasterise(*file, svg, svg ? lib.scale : 1.0f);
    if (!raster.surface) {
        Log::Error("Broken image '" + file->string() + "' (" + IMG_GetError() + "): drawn as a placeholder");
        return {};
    }
    auto [page, rect] = lib.atlas.Add(raster.surface);
    SDL_FreeSurface(raster.surface);

    Sprite whole;
    whole.page = page;
    whole.rect = rect;
    whole.path = path;
    whole.rasterScale = raster.scale;
    SpriteSheet sheet;
    if (auto text = Resources::LoadText(path + ".sprite")) sheet = ReadSpriteSheet(*text, path + ".sprite.json");
    whole.pixelsPerUnit = sheet.pixelsPerUnit * raster.scale.y;
    whole.pivot = sheet.pivot.value_or(whole.pivot);
    CutSprites cut{{path, whole}};

    for (const SheetFrame& frame : sheet.frames) {
        Sprite s = whole;
        const PixelRect& r = frame.rect;
        // File pixels to raster pixels, kept inside the image.
        auto px = [](int value, float scale, int most) {
            return static_cast<int>(std::min(static_cast<double>(value) * scale + 0.5, static_cast<double>(most)));
        };
        const int x = px(r.x, raster.scale.x, rect.w), y = px(r.y, raster.scale.y, rect.h);
        s.rect = {rect.x + x, rect.y + y, px(r.w, raster.scale.x, rect.w - x), px(r.h, raster.scale.y, rect.h - y)};
        s.pivot = frame.pivot.value_or(whole.pivot);
        s.path = path + "#" + frame.name;
        cut.emplace_back(s.path, s);
    }
    return cut;
}

void LoadImage(Library& lib, const std::string& path) {
    CutSprites cut = ReadImage(lib, path);
    if (cut.empty()) {
        lib.sprites[path] = Placeholder();
        return;
    }
    lib.images.push_back(path);
    for (auto& [name, sprite] : cut) lib.sprites[name] = std::make_shared<Sprite>(std::move(sprite));
}

// Draws every image read so far again, at the current scale, into fresh atlas pages. Sprites
// change in place so their holders keep working; an image that fails now keeps its old pixels.
void DrawAgain(Library& lib) {
    lib.atlas.Clear();
    for (const std::string& path : lib.images)
        for (auto& [name, sprite] : ReadImage(lib, path)) {
            std::shared_ptr<Sprite>& slot = lib.sprites[name];
            if (slot && slot != Placeholder()) *slot = std::move(sprite);
            else slot = std::make_shared<Sprite>(std::move(sprite));
        }
}

}  // namespace

std::shared_ptr<Sprite> LoadSprite(std::string_view path) {
    Library& lib = Lib();
    if (auto it = lib.sprites.find(path); it != lib.sprites.end()) return it->second;
    const std::string full(path);
    const std::string image = full.substr(0, full.find('#'));
    if (!lib.sprites.contains(image)) LoadImage(lib, image);
    if (auto it = lib.sprites.find(full); it != lib.sprites.end()) return it->second;
    Log::Error("Missing sprite '" + full + "': its image has no such frame; drawn as a placeholder");
    return lib.sprites[full] = Placeholder();
}

std::shared_ptr<Sprite> SpriteOfPage(std::shared_ptr<TexturePage> page, float pixelsPerUnit, Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, page->Width(), page->Height()};
    sprite->page = std::move(page);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    return sprite;
}

std::shared_ptr<Sprite> Placeholder() {
    static const std::shared_ptr<Sprite> checker = MakeSolid(16, 16, [](int x, int y) {
        return ((x / 4 + y / 4) % 2) ? Rgba(0, 0, 0) : Rgba(255, 0, 255);
    });
    return checker;
}

std::shared_ptr<Sprite> WhiteSquare() {
    static const std::shared_ptr<Sprite> white = MakeSolid(4, 4, [](int, int) { return Rgba(255, 255, 255); });
    return white;
}

void SetScale(float scale) {
    Library& lib = Lib();
    scale = scale > 0 ? scale : 1;
    if (scale == lib.scale) return;
    lib.scale = scale;
    DrawAgain(lib);
}

float Scale() { return Lib().scale; }

float ScaleForScreen(int screenHeight) { return std::max(1.0f, static_cast<float>(screenHeight) / kDesignHeight); }

void Clear() {
    Lib().sprites.clear();
    Lib().images.clear();
    Lib().atlas.Clear();
}

void InstallAssetLoader() {
    if (AssetLoaders::Has(typeid(Sprite))) return;
    AssetLoaders::Set<Sprite>("Sprite", [](const std::string& path) { return LoadSprite(path); });
}

}  // namespace engine::Art
