// The software renderer's whole-pixel copies: every upright quad keeps its orientation, tint and
// place, textures upload once a frame, and headless frames are drawn only when read.
#include "RenderScene.h"

#include <fstream>

#include "engine/data/TileLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using render_test::PixelAt;
using render_test::RenderScene;

constexpr Uint32 kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;

// 10 x 10 pixels (one unit at the scene's 10 pixels per unit), a colour per quadrant.
Uint32 Quadrants(int x, int y) {
    if (y < 5) return x < 5 ? kRed : kGreen;
    return x < 5 ? kBlue : kWhite;
}

class RenderCopyPath : public RenderScene {
protected:
    RenderCopyPath() {
        render_test::WritePng(Root() / "Art/Quads.png", 10, 10, Quadrants);
        std::ofstream(Root() / "Art/Quads.sprite.json") << R"({"pixelsPerUnit": 10})";
    }

    // The colours a frame shows at the centres of the four quarters of the screen square of
    // `half` pixels around `centre` (top-left, top-right, bottom-left, bottom-right).
    std::array<Uint32, 4> QuartersAround(SDL_FPoint centre, float half) {
        SDL_Surface* shot = Shot();
        std::array<Uint32, 4> out{};
        const float d = half / 2;
        const SDL_FPoint at[4] = {{centre.x - d, centre.y - d}, {centre.x + d, centre.y - d}, {centre.x - d, centre.y + d},
                                  {centre.x + d, centre.y + d}};
        for (int i = 0; i < 4; ++i) out[i] = PixelAt(shot, static_cast<int>(at[i].x), static_cast<int>(at[i].y));
        return out;
    }
};

struct SpriteCase {
    const char* name;
    bool flipX, flipY;
    float turnDegrees, scale;
    engine::Color tint;
    std::array<Uint32, 4> quarters;  // top-left, top-right, bottom-left, bottom-right on screen
};

TEST_F(RenderCopyPath, SpritesKeepOrientationScaleAndTint) {
    const Uint32 cyan = 0x00FFFFFF;  // white tinted without red
    const SpriteCase cases[] = {
        {"upright", false, false, 0, 1, engine::Color::White(), {kRed, kGreen, kBlue, kWhite}},
        {"flipped across", true, false, 0, 1, engine::Color::White(), {kGreen, kRed, kWhite, kBlue}},
        {"flipped upside down", false, true, 0, 1, engine::Color::White(), {kBlue, kWhite, kRed, kGreen}},
        {"both flips", true, true, 0, 1, engine::Color::White(), {kWhite, kBlue, kGreen, kRed}},
        {"half a turn", false, false, 180, 1, engine::Color::White(), {kWhite, kBlue, kGreen, kRed}},
        {"a quarter turn left", false, false, 90, 1, engine::Color::White(), {kGreen, kWhite, kRed, kBlue}},
        {"twice the size", false, false, 0, 2, engine::Color::White(), {kRed, kGreen, kBlue, kWhite}},
        {"tinted", false, false, 0, 1, {0, 1, 1, 1}, {0x000000FF, kGreen, kBlue, cyan}},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* o = world.CreateObject(c.name);
        o->GetTransform().SetPosition({1, 1, 0});
        o->GetTransform().SetEulerAngles({0, 0, c.turnDegrees});
        o->GetTransform().SetLocalScale({c.scale, c.scale, 1});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Asset<engine::Sprite>("Art/Quads");
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        r->color = c.tint;
        Frame();
        // World (1, 1) is 10 pixels right of and above the centre of the 160 x 90 screen.
        EXPECT_EQ(QuartersAround({90, 35}, 5 * c.scale), c.quarters);
        world.Destroy(o);
        Frame();
    }
}

TEST_F(RenderCopyPath, TilesKeepTheirFlipsAndFillTheirCellsEdgeToEdge) {
    engine::Object* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({-2, 0, 0});
    auto* tiles = ground->AddComponent<engine::TileLayer>();
    tiles->width = 5;
    tiles->height = 1;
    using engine::TileLayer;
    tiles->tiles = {1, 1 | TileLayer::kFlipHorizontal, 1 | TileLayer::kFlipVertical, 1 | TileLayer::kFlipDiagonal,
                    1 | TileLayer::kFlipDiagonal | TileLayer::kFlipHorizontal};
    tiles->tilesets = {{1, "Art/Quads.png", 10, 10, 1, 1, 0, 0}};
    Frame();
    // Cells of 10 pixels from x = 60, rows 35..45 (one unit up from the middle).
    const std::array<Uint32, 4> expected[] = {
        {kRed, kGreen, kBlue, kWhite},  // as drawn
        {kGreen, kRed, kWhite, kBlue},  // mirrored across
        {kBlue, kWhite, kRed, kGreen},  // upside down
        {kRed, kBlue, kGreen, kWhite},  // transposed about the top-left diagonal
        {kBlue, kRed, kWhite, kGreen},  // Tiled's quarter turn clockwise
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QuartersAround({65.0f + 10 * i, 40}, 5), expected[i]);
    }
    // Every pixel of the strip is drawn: no seam between neighbours, none at the ends.
    SDL_Surface* shot = Shot();
    for (int x = 60; x < 110; ++x) EXPECT_NE(PixelAt(shot, x, 40), 0x1A1A1AFFu) << "column " << x;
    EXPECT_EQ(PixelAt(shot, 59, 40), 0x1A1A1AFFu);
    EXPECT_EQ(PixelAt(shot, 110, 40), 0x1A1A1AFFu);
}

TEST_F(RenderCopyPath, ASpriteHalfOffTheScreenIsDrawnAndOneBeyondItIsLeftOut) {
    engine::Object* half = world.CreateObject("Half");
    half->GetTransform().SetPosition({-8, 0, 0});  // the screen's left edge is at x = -8
    half->AddComponent<engine::SpriteRenderer>()->sprite = engine::Asset<engine::Sprite>("Art/Quads");
    engine::Object* gone = world.CreateObject("Gone");
    gone->GetTransform().SetPosition({-9, 0, 0});
    gone->AddComponent<engine::SpriteRenderer>()->sprite = engine::Asset<engine::Sprite>("Art/Quads");
    Frame();
    EXPECT_EQ(Module().LastBatchCount(), 1);
    SDL_Surface* shot = Shot();
    EXPECT_EQ(PixelAt(shot, 2, 42), kGreen);
    EXPECT_EQ(PixelAt(shot, 2, 47), kWhite);
}

TEST_F(RenderCopyPath, EachPageUploadsOnceInAFrameThatLoadsArtWhileDrawing) {
    // Sprites loaded on first draw, each a change of the shared atlas page, between texts that
    // each draw from a page of their own.
    for (int i = 0; i < 6; ++i) {
        const std::string path = "Art/Piece" + std::to_string(i);
        render_test::WritePng(Root() / (path + ".png"), 4, 4, [i](int, int) { return 0x102030FFu + (Uint32(i) << 24); });
        std::ofstream(Root() / (path + ".sprite.json")) << R"({"pixelsPerUnit": 4})";
        engine::Object* o = world.CreateObject(path);
        o->GetTransform().SetPosition({static_cast<float>(i) - 3, 2, 0});
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = engine::Asset<engine::Sprite>(path);
        sprite->sortingOrder = 2 * i;
        engine::Object* label = world.CreateObject("Label");
        label->GetTransform().SetPosition({static_cast<float>(i) - 3, -2, 0});
        auto* text = label->AddComponent<engine::TextMesh>();
        text->text = std::to_string(i);
        text->sortingOrder = 2 * i + 1;
    }
    Frame();
    ASSERT_NE(Shot(), nullptr);
    EXPECT_EQ(Module().LastUploadCount(), 1 + 6);  // the atlas page and each text's page
    Frame();
    ASSERT_NE(Shot(), nullptr);
    EXPECT_EQ(Module().LastUploadCount(), 0);
}

TEST_F(RenderCopyPath, HeadlessFramesAreDrawnOnlyWhenTheirPixelsAreRead) {
    camera->backgroundColor = {1, 0, 0, 1};
    Frame();
    ASSERT_NE(Shot(), nullptr);
    EXPECT_EQ(PixelAt(Shot(), 5, 5), kRed);
    camera->backgroundColor = {0, 0, 1, 1};
    Frame();
    Frame();
    // Recorded, laid out, counted, but not drawn yet: the target still holds the red frame.
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderSetViewport(GetWindow().Renderer(), nullptr);
    ASSERT_EQ(SDL_RenderReadPixels(GetWindow().Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, raw->pixels, raw->pitch), 0);
    EXPECT_EQ(PixelAt(raw, 5, 5), kRed);
    SDL_FreeSurface(raw);
    EXPECT_EQ(PixelAt(Shot(), 5, 5), kBlue);
}

}  // namespace
