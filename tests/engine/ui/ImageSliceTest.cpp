// 9-sliced images drawn at fractional scales and positions: the nine slices always meet.
#include <cmath>
#include <string>

#include "UiRenderScene.h"

namespace {

using engine::Image;
using engine::ImageType;

struct SliceCase {
    float scale;
    float x, y, w, h;  // reference-screen rectangle before the scale (top-left, y down)
};

class ImageSlices : public ui_test::UiRenderScene, public testing::WithParamInterface<SliceCase> {
protected:
    void SetUp() override {
        // 30 x 30 opaque art: a 10-pixel light frame around a dark middle, so every slice has ink.
        render_test::WritePng(Root() / "Ui/Frame.png", 30, 30, [](int x, int y) -> Uint32 {
            return x < 10 || y < 10 || x >= 20 || y >= 20 ? 0xE0E0E0FF : 0x304060FF;
        });
    }
};

TEST_P(ImageSlices, NoBackgroundShowsInsideTheImage) {
    const SliceCase& c = GetParam();
    Image* image = AddImage("Panel", c.x, c.y, c.w, c.h, engine::Color::White());
    image->sprite = engine::Asset<engine::Sprite>("Ui/Frame");
    image->type = ImageType::Sliced;
    image->border = {10, 10, 10, 10};
    image->GetObject().GetTransform().SetLocalScale({c.scale, c.scale, 1});
    Frame();
    const engine::Rect r = image->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_GT(r.width, 4);
    SDL_Surface* shot = Shot();
    // Whole pixels strictly inside the rectangle; its outer edge may round either way.
    int holes = 0;
    for (int y = static_cast<int>(std::ceil(r.y)) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
        for (int x = static_cast<int>(std::ceil(r.x)) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x)
            if (render_test::PixelAt(shot, x, y) == kBackground) {
                if (holes++ == 0) ADD_FAILURE() << "background at " << x << "," << y << " in " << r.x << "," << r.y << " "
                                                << r.width << " x " << r.height;
            }
    EXPECT_EQ(holes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ImageSlices,
    testing::Values(SliceCase{0.73f, 101.3f, 77.7f, 333, 217}, SliceCase{1.37f, 200.5f, 150.25f, 301, 181},
                    SliceCase{0.5f, 99.9f, 100.1f, 410, 255}, SliceCase{1.11f, 333.3f, 222.2f, 123.4f, 98.7f},
                    // Borders wider than the rectangle shrink; the corners must still meet.
                    SliceCase{0.91f, 50.6f, 60.4f, 15.5f, 13.3f}),
    [](const testing::TestParamInfo<SliceCase>& info) {
        return "Scale" + std::to_string(static_cast<int>(std::lround(info.param.scale * 100))) + "At" +
               std::to_string(static_cast<int>(info.param.x));
    });

}  // namespace
