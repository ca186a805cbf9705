// The art library: PNG and SVG images loaded once, packed into atlases, cut into sprites.
#include <algorithm>
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "Atlas.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

namespace engine::Art {
namespace {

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

Vec2 ReadPivot(const nlohmann::json& j, Vec2 fallback) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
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
    nlohmann::json sheet = nlohmann::json::object();
    if (auto text = Resources::LoadText(path + ".sprite")) {
        sheet = nlohmann::json::parse(*text, nullptr, false);
        if (!sheet.is_object()) {
            Log::Error("Broken sprite sheet '" + path + ".sprite.json': not a JSON object; frames ignored");
            sheet = nlohmann::json::object();
        }
    }
    whole.pixelsPerUnit = sheet.value("pixelsPerUnit", 100.0f) * raster.scale.y;
    whole.pivot = ReadPivot(sheet.value("pivot", nlohmann::json()), whole.pivot);
    CutSprites cut{{path, whole}};

    if (!sheet.contains("frames") || !sheet["frames"].is_object()) return cut;
    for (const auto& [name, frame] : sheet["frames"].items()) {
        const auto& r = frame.is_object() ? frame.value("rect", nlohmann::json()) : nlohmann::json();
        if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), [](auto& v) { return v.is_number_integer(); })) {
            Log::Error("Sprite sheet '" + path + ".sprite.json': frame '" + name + "' needs \"rect\": [x, y, w, h]");
            continue;
        }
        Sprite s = whole;
        auto px = [&](int i) { return static_cast<int>(r[i].get<int>() * (i % 2 ? raster.scale.y : raster.scale.x) + 0.5f); };
        s.rect = {rect.x + px(0), rect.y + px(1), std::min(px(2), rect.w - px(0)), std::min(px(3), rect.h - px(1))};
        s.pivot = ReadPivot(frame.value("pivot", nlohmann::json()), whole.pivot);
        s.path = path + "#" + name;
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
