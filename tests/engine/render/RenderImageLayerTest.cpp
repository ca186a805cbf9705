// Image layers of a map saved by Tiled, drawn where the editor shows them: offsets, parallax, groups.
#include "RenderScene.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TiledMap.h"
#include "support/Paths.h"

namespace {

using engine::Vec2;
using render_test::RenderScene;

constexpr Uint32 kMarker = 0x2040F0FF;
constexpr Vec2 kMapRoot{-3, -2};  // world position of the map's bottom-left corner
constexpr float kMapHeight = 60;  // map pixels; ten map pixels are one world unit and ten screen pixels

// tests/data/tiled/image-layers.tmj, saved by Tiled 1.8.2 from image-layers.tmx (parallax origin
// (20, 10)): "Far" at offset (-10, 5) with parallax (0.5, 0); "Near" at (10, 0) with parallax
// (0.5, 1) inside the group "Back" at (5, 10) with parallax (0.5, 0.5).
struct LayerInTiled {
    const char* name;
    Vec2 offset;    // the offsets of the layer and its groups, map pixels
    Vec2 parallax;  // the product of the layer's and its groups' factors
};
constexpr Vec2 kParallaxOrigin{20, 10};
const LayerInTiled kFar{"Far", {-10, 5}, {0.5f, 0}};
const LayerInTiled kNear{"Near", {15, 10}, {0.25f, 0.5f}};

struct ImageLayerCase {
    const LayerInTiled* layer;
    Vec2 camera;  // world position
};
void PrintTo(const ImageLayerCase& c, std::ostream* os) { *os << c.layer->name << " seen from (" << c.camera.x << ", " << c.camera.y << ")"; }

class RenderImageLayer : public RenderScene, public testing::WithParamInterface<ImageLayerCase> {
protected:
    RenderImageLayer() {
        // 2 x 1 units at the backgrounds' 100 pixels per unit.
        render_test::WritePng(Root() / "Maps/marker.png", 200, 100, [](int, int) -> Uint32 { return kMarker; });
    }

    engine::Object* PlaceMap() {
        const auto source = testing_support::TestDataDir() / "tiled/image-layers.tmj";
        std::ifstream in(source, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const engine::Object* map = engine::ImportTiledMap(world, engine::Json::parse(text), "Maps/image-layers.tmj", "Layers");
        if (!map) return nullptr;
        return world.Instantiate(*map, engine::Vec3(kMapRoot), engine::Quat::Identity());
    }

    // Where Tiled shows the picture's top-left corner on a screen centred on the camera: the
    // offset, shifted by (1 - parallax) of the view centre's distance from the parallax origin.
    static Vec2 TiledTopLeft(const LayerInTiled& layer, Vec2 camera) {
        const Vec2 viewCentre{(camera.x - kMapRoot.x) * 10, kMapHeight - (camera.y - kMapRoot.y) * 10};
        const Vec2 at{layer.offset.x + (1 - layer.parallax.x) * (viewCentre.x - kParallaxOrigin.x),
                      layer.offset.y + (1 - layer.parallax.y) * (viewCentre.y - kParallaxOrigin.y)};
        return Vec2{kWidth / 2.0f, kHeight / 2.0f} + (at - viewCentre);
    }

    // The top-left pixel of the marker's colour on the last frame.
    std::optional<Vec2> MarkerTopLeft() {
        SDL_Surface* shot = Shot();
        std::optional<Vec2> found;
        for (int y = 0; y < shot->h && !found; ++y)
            for (int x = 0; x < shot->w && !found; ++x)
                if (render_test::PixelAt(shot, x, y) == kMarker) found = Vec2(static_cast<float>(x), static_cast<float>(y));
        return found;
    }
};

TEST_P(RenderImageLayer, PictureAppearsWhereTiledShowsIt) {
    const ImageLayerCase& c = GetParam();
    engine::Object* level = PlaceMap();
    ASSERT_NE(level, nullptr);
    for (engine::Transform* t : level->GetTransform().Descendants())
        if (t->GetObject().Name() == (c.layer == &kFar ? kNear.name : kFar.name)) t->GetObject().SetActive(false);
    camera->GetTransform().SetPosition({c.camera.x, c.camera.y, -10});
    Frame();
    const auto corner = MarkerTopLeft();
    ASSERT_TRUE(corner) << "the picture is not on screen";
    const Vec2 expected = TiledTopLeft(*c.layer, c.camera);
    // Pixel centres: a corner at a fraction lands on the next whole pixel.
    EXPECT_NEAR(corner->x, expected.x, 1.0f);
    EXPECT_NEAR(corner->y, expected.y, 1.0f);
    // The picture hangs down from that corner: 2 x 1 units, 20 x 10 pixels.
    EXPECT_EQ(render_test::PixelAt(Shot(), static_cast<int>(corner->x) + 19, static_cast<int>(corner->y) + 9), kMarker);
    EXPECT_NE(render_test::PixelAt(Shot(), static_cast<int>(corner->x) + 21, static_cast<int>(corner->y) + 11), kMarker);
}

const ImageLayerCase kImageLayerCases[] = {
    {&kFar, {0, 0}},
    {&kFar, {2.5f, 1.5f}},
    {&kFar, {-2, 0.5f}},
    {&kNear, {0, 0}},
    {&kNear, {2.5f, 1.5f}},
    {&kNear, {-2, 0.5f}},
};

INSTANTIATE_TEST_SUITE_P(Tiled, RenderImageLayer, testing::ValuesIn(kImageLayerCases),
                         [](const testing::TestParamInfo<ImageLayerCase>& info) {
                             return std::string(info.param.layer->name) + "Camera" + std::to_string(info.index % 3);
                         });

}  // namespace
