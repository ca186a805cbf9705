// The two black faders: the canvas group's alpha and the world sprite's colour over time.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/SceneTest.h"
#include "ui/BlackScreenSprite.h"
#include "ui/BlackScreenUI.h"

namespace {

using FaderWorld = testing_support::SceneTest;

// The canvas group and image sit on the same object as the fader and are added before it. The
// tests use the fader's own fields to confirm that it found both, and read the fade from the
// group's alpha and the image's colour.
class BlackScreenUITest : public FaderWorld {
protected:
    BlackScreenUITest() {
        engine::Object* screen = world.CreateObject("Black");
        group = screen->AddComponent<engine::CanvasGroup>();
        image = screen->AddComponent<engine::Image>();
        fader = screen->AddComponent<BlackScreenUI>();
        // This frame runs before each test body, so the fader has published itself and set the
        // starting alpha by then.
        Frames(1);
    }
    engine::CanvasGroup* group = nullptr;
    engine::Image* image = nullptr;
    BlackScreenUI* fader = nullptr;
};

TEST_F(BlackScreenUITest, StartsInvisibleAndPublished) {
    EXPECT_EQ(BlackScreenUI::instance.Get(), fader);
    EXPECT_EQ(fader->canvas.Get(), group);
    EXPECT_EQ(fader->image.Get(), image);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(BlackScreenUITest, ShowAndHideFadeOverTheirTime) {
    fader->Show(1, engine::Color{1, 0, 0, 1});
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 1}));
    Frames(30);
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    // The first 30 frames bring the one-second fade to about half. These 32 carry it past its end,
    // so the alpha can be compared with exactly 1.
    Frames(32);
    EXPECT_EQ(group->alpha, 1);
    fader->Hide(0.5f);
    EXPECT_EQ(group->alpha, 1);
    Frames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    fader->Show(2);  // a new fade takes over from a running one
    EXPECT_EQ(image->color, engine::Color::Black());
    // The hide had reached about 0.5, yet the new show starts again from 0 rather than from the
    // alpha it interrupts.
    EXPECT_EQ(group->alpha, 0);
    Frames(125);
    EXPECT_EQ(group->alpha, 1);
}

class BlackScreenSpriteTest : public FaderWorld {};

TEST_F(BlackScreenSpriteTest, FadesFromBlackToItsOwnColourAndOut) {
    auto* sprite = world.CreateObject("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    auto* fader = world.CreateObject("Black")->AddComponent<BlackScreenSprite>();
    // The sprite is assigned before the first frame, because the fader takes the sprite's own
    // colour as the target of its fades when it starts.
    fader->spriteRenderer = sprite;
    Frames(1);
    EXPECT_EQ(BlackScreenSprite::instance.Get(), fader);
    EXPECT_EQ(sprite->color, (engine::Color{0.2f, 0.4f, 0.6f, 0}));
    fader->Show(1);
    EXPECT_EQ(sprite->color, engine::Color::Black());
    Frames(62);
    EXPECT_EQ(sprite->color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    fader->Hide(1);
    Frames(30);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.03f);
    Frames(32);
    EXPECT_EQ(sprite->color, (engine::Color{0.2f, 0.4f, 0.6f, 0}));
}

}  // namespace
