// A frame of level 1 on the software renderer at the window's size, side by side with the same
// frame replayed through bare SDL calls (the textures already uploaded).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "gameflow/GlobalValue.h"
#include "render/DrawList.h"
#include "render/TexturePage.h"

namespace {

using Clock = std::chrono::steady_clock;

// The recorded frame as plain SDL calls.
struct BareFrame {
    // When copy is true, first is an index into copies and count isn't read. Otherwise first and
    // count mark a run of indices.
    struct Call {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        bool copy;
        int first, count;  // a copy's index, or a range of indices
    };
    // Kept in the recorded order, since later calls paint over earlier ones. The textures are
    // borrowed from the engine's pages and must outlive this list.
    std::vector<Call> calls;
    std::vector<engine::detail::DrawList::Copy> copies;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void Draw(SDL_Renderer* r) const {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Call& c : calls) {
            SDL_SetTextureBlendMode(c.texture, c.blend);
            if (!c.copy) {
                // An earlier copy may have left its tint on the same texture. Here the colours
                // come with the vertices, so the texture's own is set to neutral.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                // The whole vertex array is passed each time because the indices count from its
                // start, not from the batch's.
                SDL_RenderGeometry(r, c.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data() + c.first, c.count);
                continue;
            }
            const auto& copy = copies[static_cast<size_t>(c.first)];
            SDL_SetTextureColorMod(c.texture, copy.color.r, copy.color.g, copy.color.b);
            SDL_SetTextureAlphaMod(c.texture, copy.color.a);
            // The Ex call is needed only for mirrored copies; its angle is zero.
            if (copy.flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, c.texture, &copy.source, &copy.target);
            else SDL_RenderCopyExF(r, c.texture, &copy.source, &copy.target, 0, nullptr, copy.flip);
        }
        // SDL queues draw calls, so without the flush their work could fall outside the timed
        // span.
        SDL_RenderFlush(r);
    }
};

void BM_Level1FrameVersusBareSdl(benchmark::State& state) {
    // Preferences live in memory for the run, so the player's saved ones don't affect the frame.
    // The store goes in before the project loads.
    engine::Prefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::World world;
    if (!engine::LoadProject(world, std::filesystem::path(DARTFALL_ASSETS_ROOT) / "scenes.json")) {
        state.SkipWithError("no project");
        return;
    }
    world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
    engine::WindowOptions options;
    options.headless = true;  // a software renderer on a 1280 x 720 surface, as in a window without a GPU
    engine::Window window(world, options);
    world.Scenes().LoadNow("MainMenu");
    world.Step(1 / 60.0f);
    // The level number is set before the Playing scene loads, so it is in place when the scene
    // starts.
    GlobalValue::levelPlaying = 1;
    world.Scenes().LoadNow("Playing");
    // 120 steps of 1/60 s make two seconds of play. The world isn't stepped after this, so every
    // iteration draws the same moment.
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.0f);

    auto& module = world.GetSystem<engine::RenderModule>();
    SDL_Renderer* renderer = window.Renderer();
    // The raw reference: this frame's calls, recorded once.
    module.Render(world);
    const engine::detail::DrawList* list = module.FrameList();
    // The lists are copied because the engine renders again in the loop, while the bare frame has
    // to stay as recorded. The order of the braces follows BareFrame's members.
    BareFrame bare{{}, list->Copies(), list->Vertices(), list->Indices()};
    for (const auto& c : list->Commands()) {
        // Commands without a page or a texture are left out of the bare frame.
        SDL_Texture* texture = c.page ? c.page->Texture(c.white) : nullptr;
        if (texture) bare.calls.push_back({texture, c.blend, c.copy, c.first, c.count});
    }
    // Drawing once before the loop keeps first-use costs, such as texture uploads, out of both
    // figures.
    module.DrawFrame();
    SDL_RenderFlush(renderer);

    double engineSeconds = 0, bareSeconds = 0;
    bool bareFirst = false;
    for (auto _ : state) {
        // The engine's time covers building the draw list, issuing it and flushing. The bare time
        // has only the SDL calls and the flush, so the ratio shows what the engine adds.
        auto drawEngine = [&] {
            const auto start = Clock::now();
            module.Render(world);
            module.DrawFrame();
            SDL_RenderFlush(renderer);
            engineSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        };
        auto drawBare = [&] {
            const auto start = Clock::now();
            bare.Draw(renderer);
            bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        };
        // The order alternates so that neither side always profits from caches warmed by the
        // other.
        if (bareFirst) drawBare(), drawEngine();
        else drawEngine(), drawBare();
        bareFirst = !bareFirst;
    }
    // The benchmark's own time spans both draws, so the separate averages come from these sums:
    // 0.5 s over 100 iterations is 5 ms.
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["bare_sdl_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["calls"] = static_cast<double>(module.LastBatchCount());
    int scaled = 0, geometry = 0;
    for (const BareFrame::Call& c : bare.calls) {
        if (!c.copy) {
            ++geometry;
            continue;
        }
        const auto& copy = bare.copies[static_cast<size_t>(c.first)];
        // The target size is cut to whole pixels first, so a 32-pixel source shown at 32.6 doesn't
        // count as scaled, but one shown at 33 does.
        if (copy.source.w != static_cast<int>(copy.target.w) || copy.source.h != static_cast<int>(copy.target.h)) ++scaled;
    }
    state.counters["scaled_copies"] = scaled;  // art not rasterised at the scale it is shown
    state.counters["triangle_batches"] = geometry;
    engine::Prefs::SetStore(nullptr);
}
BENCHMARK(BM_Level1FrameVersusBareSdl)->Unit(benchmark::kMillisecond);

}  // namespace
