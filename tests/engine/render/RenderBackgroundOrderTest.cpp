// Background image layers of a map stay behind everything else in the level, however many the
// map has, and keep the map's order among themselves.
#include "RenderScene.h"

#include <fstream>
#include <iterator>

#include "engine/data/FieldCodec.h"
#include "engine/data/TiledMap.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Paths.h"

namespace {

using render_test::RenderScene;

// tests/data/tiled/background-order.tmj, saved by Tiled 1.8.2 from background-order.tmx: four
// image layers "Back 0" to "Back 3", each 6 x 9 units, 3 units to the right of the one before,
// so each covers the right half of the one below it.
constexpr Uint32 kBands[] = {0x802020FF, 0x208020FF, 0x202080FF, 0x808020FF};
constexpr Uint32 kSprite = 0xF0F0F0FF;

class RenderBackgroundOrder : public RenderScene {
protected:
    RenderBackgroundOrder() {
        for (int i = 0; i < 4; ++i)
            render_test::WritePng(Root() / ("Maps/band" + std::to_string(i) + ".png"), 600, 900, [i](int, int) { return kBands[i]; });
        render_test::WritePng(Root() / "Art/Square.png", 10, 10, [](int, int) { return kSprite; });
        std::ofstream(Root() / "Art/Square.sprite.json") << R"({"pixelsPerUnit": 10})";
        const auto source = testing_support::TestDataDir() / "tiled/background-order.tmj";
        std::ifstream in(source, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const engine::Object* map = engine::ImportTiledMap(world, engine::Json::parse(text), "Maps/background-order.tmj", "Backgrounds");
        if (map) world.Instantiate(*map, engine::Vec3(-8, -4.5f, 0), engine::Quat::Identity());
    }

    void AddSquare(float x, int order) {
        engine::Object* o = world.CreateObject("Square");
        o->GetTransform().SetPosition({x, 3, 0});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Asset<engine::Sprite>("Art/Square");
        r->sortingOrder = order;
    }

    // Screen pixel of a world point.
    Uint32 At(float x, float y) { return render_test::PixelAt(Shot(), static_cast<int>(80 + 10 * x), static_cast<int>(45 - 10 * y)); }
};

TEST_F(RenderBackgroundOrder, LaterImageLayersCoverEarlierOnes) {
    Frame();
    // Bands 0 to 3 begin at screen columns 0, 30, 60 and 90: where two overlap, the later shows.
    const struct { float x; Uint32 colour; } kSeen[] = {{-6.5f, kBands[0]}, {-3.5f, kBands[1]}, {-0.5f, kBands[2]}, {2.5f, kBands[3]}, {5.5f, kBands[3]}};
    for (const auto& seen : kSeen) EXPECT_EQ(At(seen.x, 0), seen.colour) << "at x = " << seen.x;
}

TEST_F(RenderBackgroundOrder, SpritesOfAnyOrderDrawOverEveryImageLayer) {
    // Sorting orders the level's objects use: below zero (traps, trails), the flag's 1, and
    // orders equal to the layers' places in the list.
    const struct { float x; int order; } kSquares[] = {{-6.5f, -30}, {-3.5f, -1}, {-0.5f, 0}, {2.5f, 1}, {5.5f, 3}};
    for (const auto& s : kSquares) AddSquare(s.x, s.order);
    Frame();
    for (const auto& s : kSquares) EXPECT_EQ(At(s.x, 3), kSprite) << "a sprite of order " << s.order << " is hidden";
}

}  // namespace
