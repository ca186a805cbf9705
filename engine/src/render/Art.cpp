// The art library: PNG and SVG images loaded once, packed into atlases, cut into sprites.
#include <map>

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

struct Library {
    detail::Atlas atlas;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;  // by full path, frame included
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

SDL_Surface* Rasterise(const std::filesystem::path& file, bool svg, float scale) {
    if (!svg) return IMG_Load(file.c_str());
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* natural = IMG_LoadSVG_RW(rw);
    if (!natural || scale == 1) {
        SDL_RWclose(rw);
        return natural;
    }
    const int w = static_cast<int>(natural->w * scale + 0.5f), h = static_cast<int>(natural->h * scale + 0.5f);
    SDL_FreeSurface(natural);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return sized;
}

Vec2 ReadPivot(const nlohmann::json& j, Vec2 fallback) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

// Loads an image and makes the sprites it holds: the whole image under its path, and one per
// frame of its sheet description under "path#frame".
void LoadImage(Library& lib, const std::string& path) {
    std::string missing = "Missing image '" + path + "'";
    auto file = Resources::FindFile(path, {".png", ".svg"});
    if (!file) {
        Log::Error(missing + ": drawn as a placeholder");
        lib.sprites[path] = Placeholder();
        return;
    }
    const bool svg = file->extension() == ".svg";
    const float scale = svg ? lib.scale : 1.0f;
    SDL_Surface* image = Rasterise(*file, svg, scale);
    if (!image) {
        Log::Error("Broken image '" + file->string() + "' (" + IMG_GetError() + "): drawn as a placeholder");
        lib.sprites[path] = Placeholder();
        return;
    }
    auto [page, rect] = lib.atlas.Add(image);
    SDL_FreeSurface(image);

    Sprite whole;
    whole.page = page;
    whole.rect = rect;
    whole.path = path;
    nlohmann::json sheet = nlohmann::json::object();
    if (auto text = Resources::LoadText(path + ".sprite")) {
        sheet = nlohmann::json::parse(*text, nullptr, false);
        if (!sheet.is_object()) {
            Log::Error("Broken sprite sheet '" + path + ".sprite.json': not a JSON object; frames ignored");
            sheet = nlohmann::json::object();
        }
    }
    whole.pixelsPerUnit = sheet.value("pixelsPerUnit", 100.0f) * scale;
    whole.pivot = ReadPivot(sheet.value("pivot", nlohmann::json()), whole.pivot);
    lib.sprites[path] = std::make_shared<Sprite>(whole);

    if (!sheet.contains("frames") || !sheet["frames"].is_object()) return;
    for (const auto& [name, frame] : sheet["frames"].items()) {
        const auto& r = frame.is_object() ? frame.value("rect", nlohmann::json()) : nlohmann::json();
        if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), [](auto& v) { return v.is_number_integer(); })) {
            Log::Error("Sprite sheet '" + path + ".sprite.json': frame '" + name + "' needs \"rect\": [x, y, w, h]");
            continue;
        }
        Sprite s = whole;
        auto px = [&](int i) { return static_cast<int>(r[i].get<int>() * scale + 0.5f); };
        s.rect = {rect.x + px(0), rect.y + px(1), std::min(px(2), rect.w - px(0)), std::min(px(3), rect.h - px(1))};
        s.pivot = ReadPivot(frame.value("pivot", nlohmann::json()), whole.pivot);
        s.path = path + "#" + name;
        lib.sprites[s.path] = std::make_shared<Sprite>(s);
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

void SetScale(float scale) { Lib().scale = scale > 0 ? scale : 1; }

float Scale() { return Lib().scale; }

void Clear() {
    Lib().sprites.clear();
    Lib().atlas.Clear();
}

void InstallAssetLoader() {
    if (AssetLoaders::Has(typeid(Sprite))) return;
    AssetLoaders::Set<Sprite>("Sprite", [](const std::string& path) { return LoadSprite(path); });
}

}  // namespace engine::Art
