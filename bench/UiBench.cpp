// Interface cost: a HUD of 40 widgets with 10 texts changing every frame, laid out and drawn.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace {

constexpr int kTexts = 10;

// Places a widget by its top-left corner, measured from the parent's top-left. Both anchors are
// the same point, so sizeDelta is the full size, and y is negated because the interface's y axis
// points up: y = 600 becomes -600, which is 600 below the top edge.
engine::RectTransform* Place(engine::Object& o, float x, float y, float w, float h) {
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1}, {0, 1});
    rect->anchoredPosition = {x, -y};
    rect->sizeDelta = {w, h};
    return rect;
}

// 40 widgets: 10 counter texts, 10 icons, 10 bars (5 horizontal, 5 radial), 10 buttons.
std::vector<engine::Text*> BuildHud(engine::World& world) {
    engine::Object* canvas = world.CreateObject("Hud");
    canvas->AddComponent<engine::Canvas>();
    // The world owns the texts; these pointers serve only while it lives.
    std::vector<engine::Text*> texts;
    for (int i = 0; i < 10; ++i) {
        // Ten columns 125 apart: the last starts at 1145 and its counter ends at 1145 + 45 + 75 =
        // 1265, inside the 1280 width.
        const float x = 20 + 125.0f * static_cast<float>(i);
        engine::Object* icon = world.CreateObject("Icon", &canvas->GetTransform());
        Place(*icon, x, 20, 40, 40);
        icon->AddComponent<engine::Image>()->color = {1, 0.8f, 0.2f, 1};

        engine::Object* label = world.CreateObject("Counter", &canvas->GetTransform());
        Place(*label, x + 45, 20, 75, 40);
        auto* text = label->AddComponent<engine::Text>();
        text->fontSize = 24;
        text->alignment = engine::TextAnchor::MiddleLeft;
        texts.push_back(text);

        engine::Object* bar = world.CreateObject("Bar", &canvas->GetTransform());
        Place(*bar, x, 80, 110, 20);
        auto* fill = bar->AddComponent<engine::Image>();
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = i < 5 ? engine::FillMethod::Horizontal : engine::FillMethod::Radial360;
        // Fills run from 0.1 to 1, so the bars cover partial shapes as well as one full one.
        fill->fillAmount = 0.1f * static_cast<float>(i + 1);

        engine::Object* button = world.CreateObject("Button", &canvas->GetTransform());
        Place(*button, x, 600, 100, 100);
        button->AddComponent<engine::Image>()->color = {1, 1, 1, 0.4f};
        button->AddComponent<engine::Button>();
    }
    return texts;
}

// One whole headless frame (software renderer, 1280 x 720) with or without the HUD. With
// `noFill` the renderer draws at 1/100 scale, so SDL's software rasteriser fills next to no
// pixels and what remains is the engine's side: layout, geometry, texts, submission.
void HudFrame(benchmark::State& state, bool withHud, bool changingTexts, bool noFill = false) {
    engine::World world;
    engine::WindowOptions options;
    options.headless = true;
    // Declared after the world it is built on, so it is destroyed first.
    engine::Window window(world, options);
    if (noFill) SDL_RenderSetScale(window.Renderer(), 0.01f, 0.01f);
    // Stays empty without the HUD, and the loop that writes texts then does nothing.
    std::vector<engine::Text*> texts;
    if (withHud) texts = BuildHud(world);
    // The first frame, with its start-up work, is left out of the timing.
    world.Step(engine::kHeadlessFrameTime);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Texts are assigned in both modes, so string building is paid either way and the
        // difference is what changed content costs. Changing, frame 3 gives text 2 the value 3 * 7
        // + 2 = 23, then 30 in the next frame; still, it remains "2".
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->text = std::to_string(changingTexts ? frame * 7 + static_cast<int>(i) : static_cast<int>(i));
        world.Step(engine::kHeadlessFrameTime);
    }
    // Read after the loop, so it is the draw count of the last frame only.
    if (withHud) state.counters["drawn"] = world.GetSystem<engine::UiModule>().LastDrawCount();
}

// The baseline: subtract it from the next two to get the HUD's share of a frame.
void BM_FrameWithoutHud(benchmark::State& state) { HudFrame(state, false, false); }
void BM_FrameWithHudStillTexts(benchmark::State& state) { HudFrame(state, true, false); }
void BM_FrameWithHudChangingTexts(benchmark::State& state) { HudFrame(state, true, true); }
// The no-fill runs need their own baseline, since the scale changes the cost of the bare frame
// too.
void BM_NoFillFrameWithoutHud(benchmark::State& state) { HudFrame(state, false, false, true); }
void BM_NoFillFrameWithHudStillTexts(benchmark::State& state) { HudFrame(state, true, false, true); }
void BM_NoFillFrameWithHudChangingTexts(benchmark::State& state) { HudFrame(state, true, true, true); }

// Layout and pointer routing alone (what every frame costs before drawing).
void BM_HudLayoutAndPointers(benchmark::State& state) {
    engine::World world;
    // No window is made here, and the loop calls BeginFrame directly instead of stepping the
    // world.
    BuildHud(world);
    auto& ui = world.GetSystem<engine::UiModule>();
    for (auto _ : state) ui.BeginFrame(world);
}

}  // namespace

// Registration order is run order, so each baseline is reported just ahead of the HUD figures to
// compare with it.
BENCHMARK(BM_FrameWithoutHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithHudStillTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithHudChangingTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoFillFrameWithoutHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoFillFrameWithHudStillTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoFillFrameWithHudChangingTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudLayoutAndPointers)->Unit(benchmark::kMicrosecond);
