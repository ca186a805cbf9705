// Rendering cost: 5,000 sorted, batched sprites against the same quads in one raw SDL_RenderGeometry,
// indexed along the diagonal SDL's software renderer turns into copies, and along the other one
// (every quad through the triangle rasteriser) to show what the fast order saves.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

namespace {

constexpr int kSprites = 5000;
constexpr int kImages = 4;
constexpr float kPixelsPerUnit = 72;  // the camera below shows 72 pixels per unit: 32 x 32 on screen

struct Placement {
    float x, y, z;
    int order, image;
};

std::vector<Placement> Placements() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.8f, 4.8f), z(-1, 1);
    std::uniform_int_distribution<int> order(-20, 20), image(0, kImages - 1);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) out.push_back({x(random), y(random), z(random), order(random), image(random)});
    return out;
}

// Four 32 x 32 images with a sheet description each, in a scratch resources folder.
std::filesystem::path MakeArt() {
    const auto root = std::filesystem::temp_directory_path() / "dartfall-render-bench";
    std::filesystem::create_directories(root / "Art");
    for (int i = 0; i < kImages; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(60 * i), 200, Uint8(255 - 60 * i), 200));
        IMG_SavePNG(s, (root / ("Art/Bench" + std::to_string(i) + ".png")).c_str());
        SDL_FreeSurface(s);
        std::ofstream(root / ("Art/Bench" + std::to_string(i) + ".sprite.json")) << R"({"pixelsPerUnit": 72})";
    }
    return root;
}

engine::WindowOptions Offscreen() {
    engine::WindowOptions options;
    options.headless = true;
    return options;
}

void BM_SortedBatchedSprites(benchmark::State& state) {
    engine::Resources::SetRoot(MakeArt());
    engine::World world;
    engine::Window window(world, Offscreen());
    world.CreateObject("Camera")->AddComponent<engine::Camera>()->orthographicSize = 360 / kPixelsPerUnit;
    for (const Placement& p : Placements()) {
        engine::Object* o = world.CreateObject("Sprite");
        o->GetTransform().SetPosition({p.x, p.y, p.z});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Asset<engine::Sprite>("Art/Bench" + std::to_string(p.image));
        r->sortingOrder = p.order;
    }
    auto& module = world.GetSystem<engine::RenderModule>();
    for (auto _ : state) {
        module.Render(world);
        module.DrawFrame();
        SDL_RenderFlush(window.Renderer());
    }
    state.counters["batches"] = module.LastBatchCount();
}
BENCHMARK(BM_SortedBatchedSprites)->Unit(benchmark::kMillisecond);

// Each quad's corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left (screen y down).
// SDL 2.26's software renderer blits a pair of triangles as a rectangle copy when they share the
// top-left to bottom-right diagonal; along the other diagonal it rasterises both triangles.
constexpr int kCopyOrder[6] = {0, 1, 3, 1, 2, 3};
constexpr int kTriangleOrder[6] = {0, 1, 2, 0, 2, 3};

void RawGeometry(benchmark::State& state, const int (&order)[6]) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 100, 200, 150, 200));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Placement& p : Placements()) {
        // Whole pixels, as the engine places copies.
        const float cx = std::round(640 + p.x * kPixelsPerUnit), cy = std::round(360 - p.y * kPixelsPerUnit), u = p.image / 4.0f;
        const int base = static_cast<int>(vertices.size());
        const SDL_Color white{255, 255, 255, 255};
        vertices.push_back({{cx - 16, cy + 16}, white, {u, 1}});
        vertices.push_back({{cx + 16, cy + 16}, white, {u + 0.25f, 1}});
        vertices.push_back({{cx + 16, cy - 16}, white, {u + 0.25f, 0}});
        vertices.push_back({{cx - 16, cy - 16}, white, {u, 0}});
        for (int i : order) indices.push_back(base + i);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(image);
    SDL_FreeSurface(target);
}

void BM_RawGeometrySameQuads(benchmark::State& state) { RawGeometry(state, kCopyOrder); }
BENCHMARK(BM_RawGeometrySameQuads)->Unit(benchmark::kMillisecond);

void BM_RawGeometrySameQuadsTriangleOrder(benchmark::State& state) { RawGeometry(state, kTriangleOrder); }
BENCHMARK(BM_RawGeometrySameQuadsTriangleOrder)->Unit(benchmark::kMillisecond);

}  // namespace
