// SVG art at the screen's scale: tiles cut from the rasterised image, and art drawn again when
// the output is resized.
#include "RenderScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/data/TileLayer.h"
#include "support/TempDir.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Vec2;
using render_test::RenderScene;

// Three 8 x 8 tiles with a 1 px margin and 2 px between them on a magenta sheet; each tile
// spills 1 px of its colour around it, as the game's tilesets do.
constexpr Uint32 kTileColors[] = {0x20C040FF, 0x3050E0FF, 0xE8D020FF};
const char* const kTileset = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="10" viewBox="0 0 30 10">
  <rect x="0" y="0" width="30" height="10" fill="#ff00ff"/>
  <rect x="0" y="0" width="10" height="10" fill="#20c040"/>
  <rect x="10" y="0" width="10" height="10" fill="#3050e0"/>
  <rect x="20" y="0" width="10" height="10" fill="#e8d020"/>
</svg>)";

bool Near(Uint32 a, Uint32 b, int tolerance) {
    for (int shift = 8; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

class RenderTileCut : public RenderScene, public testing::WithParamInterface<float> {
protected:
    ~RenderTileCut() override { engine::Art::SetScale(1); }
};

// Every pixel of a tile layer at a fractional position shows its own tile's colour: never a
// neighbour's, the sheet behind the tiles or a seam of background between tiles.
TEST_P(RenderTileCut, EveryTileShowsItsOwnCellWithoutSeams) {
    engine::Art::SetScale(GetParam());
    std::filesystem::create_directories(Root() / "Tiles");
    std::ofstream(Root() / "Tiles/Set.svg") << kTileset;
    const Vec2 origin{-3.37f, -1.21f};
    engine::Object* o = world.CreateObject("Ground");
    o->GetTransform().SetPosition({origin.x, origin.y, 0});
    auto* layer = o->AddComponent<engine::TileLayer>();
    layer->width = 6;
    layer->height = 2;
    layer->tiles = {1, 2, 3, 1, 2, 3, 3, 2, 1, 3, 2, 1};
    layer->tilesets = {{1, "Tiles/Set.svg", 8, 8, 3, 3, 1, 2}};
    camera->GetTransform().SetPosition({0.13f, 0.27f, -10});
    Frame();
    SDL_Surface* shot = Shot();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The pixel centre in cells of the layer: 10 pixels per unit around the camera.
            const float cx = 0.13f + (x + 0.5f - kWidth / 2.0f) / 10 - origin.x;
            const float cy = 0.27f - (y + 0.5f - kHeight / 2.0f) / 10 - origin.y;
            if (cx < 0.1f || cy < 0.1f || cx > 5.9f || cy > 1.9f) continue;  // the layer's outline
            const Uint32 pixel = render_test::PixelAt(shot, x, y);
            // The software rasteriser rounds vertices: a pixel by an edge may be either tile's,
            // but it is always some tile's, never a seam.
            const bool byEdge = std::abs(cx - std::round(cx)) < 0.1f || std::abs(cy - std::round(cy)) < 0.1f;
            const Uint32 own = kTileColors[layer->tiles[(1 - static_cast<int>(cy)) * 6 + static_cast<int>(cx)] - 1];
            const bool right = byEdge ? std::any_of(std::begin(kTileColors), std::end(kTileColors), [&](Uint32 c) { return Near(pixel, c, 40); })
                                      : Near(pixel, own, 40);
            if (!right) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "pixels showing another tile, the sheet or the background at scale " << GetParam();
}

// 1280 x 720, 1366 x 768 and 1920 x 1080 screens.
INSTANTIATE_TEST_SUITE_P(Scales, RenderTileCut, testing::Values(1.0f, 768.0f / 720.0f, 1.5f),
                         [](const testing::TestParamInfo<float>& info) { return "Height" + std::to_string(std::lround(info.param * 720)); });

// 20 x 10 design pixels, 2 x 1 units: red left half, yellow right half, the right half a frame.
void WritePicture(const std::filesystem::path& root) {
    std::ofstream(root / "Art/Pic.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect x="0" y="0" width="10" height="10" fill="#e02020"/>
  <rect x="10" y="0" width="10" height="10" fill="#f0d020"/>
</svg>)";
    std::ofstream(root / "Art/Pic.sprite.json") << R"({"pixelsPerUnit": 10, "frames": {"right": {"rect": [10, 0, 10, 10]}}})";
}

class RenderArtScale : public RenderScene {
protected:
    RenderArtScale() {
        std::filesystem::create_directories(Root() / "Art");
        WritePicture(Root());
    }
    ~RenderArtScale() override { engine::Art::SetScale(1); }
};

TEST_F(RenderArtScale, NewScaleDrawsLoadedArtAgainBehindTheSameHandles) {
    const auto whole = engine::Art::LoadSprite("Art/Pic");
    const auto frame = engine::Art::LoadSprite("Art/Pic#right");
    ASSERT_EQ(whole->rect.w, 20);
    auto* r = world.CreateObject("Pic")->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Asset<engine::Sprite>("Art/Pic#right");

    engine::Art::SetScale(1.5f);
    EXPECT_EQ(engine::Art::LoadSprite("Art/Pic"), whole) << "handles stay valid";
    EXPECT_EQ(whole->rect.w, 30);
    EXPECT_EQ(whole->rect.h, 15);
    EXPECT_EQ(whole->WorldSize(), Vec2(2, 1)) << "world sizes do not change";
    EXPECT_EQ(frame->rect.x, whole->rect.x + 15);
    EXPECT_EQ(frame->rect.w, 15);
    EXPECT_EQ(frame->WorldSize(), Vec2(1, 1));
    Frame();
    SDL_Surface* shot = Shot();
    // The frame (1 x 1 unit around the origin) shows the yellow half, also at its edges.
    for (auto [x, y] : {std::pair{80, 45}, {76, 41}, {84, 49}})
        EXPECT_TRUE(Near(render_test::PixelAt(shot, x, y), 0xF0D020FF, 40)) << x << "," << y;
}

// The render module drawing into targets of changing sizes, as a window being resized does.
class RenderResize : public testing::Test {
protected:
    RenderResize() {
        engine::Device::Reset();
        // A folder of its own: ctest runs the cases of this fixture side by side.
        root_ = folder_.Path();
        std::filesystem::create_directories(root_ / "Art");
        WritePicture(root_);
        engine::Resources::SetRoot(root_);
        engine::Art::Clear();
        engine::Art::SetScale(1);
        engine::Object* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        sprite = engine::Art::LoadSprite("Art/Pic");
    }
    ~RenderResize() override {
        world.GetSystem<engine::RenderModule>().SetTarget(nullptr);
        for (auto& [renderer, surface] : targets_) {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        engine::Art::Clear();
        engine::Art::SetScale(1);
        engine::Device::Reset();
    }

    /// Draws `frames` frames of 1/60 s into an output `height` pixels high (16:9).
    void Draw(int height, int frames) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, height * 16 / 9, height, 32, SDL_PIXELFORMAT_RGBA32);
        targets_.emplace_back(SDL_CreateSoftwareRenderer(surface), surface);
        world.GetSystem<engine::RenderModule>().SetTarget(targets_.back().first);
        for (int i = 0; i < frames; ++i) world.Step(engine::kHeadlessFrameTime);
    }

    engine::World world;
    std::shared_ptr<engine::Sprite> sprite;

private:
    testing_support::TempDir folder_;
    std::filesystem::path root_;
    std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> targets_;
};

struct ResizeCase {
    const char* name;
    std::vector<std::pair<int, int>> steps;  // output height, frames; the last one is held half a second
    float scale;                             // the art scale at the end
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class RenderResizeCases : public RenderResize, public testing::WithParamInterface<ResizeCase> {};

TEST_P(RenderResizeCases, ArtIsDrawnAgainOnlyOnceTheSizeSettles) {
    const ResizeCase& c = GetParam();
    Draw(720, 1);
    for (const auto& [height, frames] : c.steps) {
        EXPECT_EQ(engine::Art::Scale(), 1) << "not while resizing (before height " << height << ")";
        EXPECT_EQ(sprite->rect.h, 10);
        Draw(height, frames);
    }
    Draw(c.steps.back().first, 30);
    EXPECT_FLOAT_EQ(engine::Art::Scale(), c.scale);
    EXPECT_EQ(sprite->rect.h, std::lround(10 * c.scale));
    EXPECT_EQ(sprite->WorldSize(), Vec2(2, 1));
}

const ResizeCase kResizeCases[] = {
    {"DragToFullHd", {{800, 1}, {900, 1}, {1000, 2}, {1080, 1}}, 1.5f},
    {"PausesDuringTheDragDoNotCount", {{900, 10}, {1000, 10}, {1080, 1}}, 1.5f},
    {"SmallChangeKeepsTheArt", {{740, 1}}, 1},
    {"BackBeforeSettling", {{1080, 5}, {720, 1}}, 1},
    {"SmallerThanTheDesignKeepsOne", {{480, 1}}, 1},
};

INSTANTIATE_TEST_SUITE_P(Sizes, RenderResizeCases, testing::ValuesIn(kResizeCases),
                         [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST_F(RenderResize, ShrinkingBackDrawsTheArtSmallerAgain) {
    Draw(720, 1);
    Draw(1080, 30);
    ASSERT_FLOAT_EQ(engine::Art::Scale(), 1.5f);
    Draw(720, 30);
    EXPECT_FLOAT_EQ(engine::Art::Scale(), 1);
    EXPECT_EQ(sprite->rect.h, 10);
}

}  // namespace
