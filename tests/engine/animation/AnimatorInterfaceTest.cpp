// Keyed colour, alpha and position on interface objects: graphics, canvas groups and rectangles.
#include "AnimatorRig.h"

#include "support/LogCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using animator_test::AnimatorRig;
using engine::Color;

// A menu card below the hero: Panel (rectangle, image and group), Panel/Label (text), Icon (a
// lone image) and Badge (a sprite renderer and an image on one object). Every curve runs from
// its first value at 0 s to its second at 1 s.
class AnimatorInterface : public AnimatorRig {
protected:
    // The base fixture has already built the world, the hero and the animator as members, so this
    // only adds the branch below the hero. The objects and components come before Use, so each
    // path in the controller names something that exists when the clip is bound. Play follows Use
    // because it needs the state "Show".
    void SetUp() override {
        panel = world.CreateObject("Panel", &hero->GetTransform());
        panelRect = panel->AddComponent<engine::RectTransform>();
        panelImage = panel->AddComponent<engine::Image>();
        group = panel->AddComponent<engine::CanvasGroup>();
        label = world.CreateObject("Label", &panel->GetTransform())->AddComponent<engine::Text>();
        icon = world.CreateObject("Icon", &hero->GetTransform())->AddComponent<engine::Image>();
        engine::Object* badge = world.CreateObject("Badge", &hero->GetTransform());
        badgeSprite = badge->AddComponent<engine::SpriteRenderer>();
        badgeImage = badge->AddComponent<engine::Image>();
        // A place none of the keys contains, so a position curve that wrote to the transform
        // instead of the rectangle would show up in the comparison with (7, 8, 9).
        panel->GetTransform().SetLocalPosition({7, 8, 9});
        Use(R"({"states": [{"name": "Show", "clip": {"length": 1, "curves": [
            {"path": "Panel", "property": "alpha", "keys": [[0, 0], [1, 1]]},
            {"path": "Panel", "property": "position", "keys": [[0, [0, -200, 5]], [1, [40, 0, 5]]]},
            {"path": "Panel/Label", "property": "color", "keys": [[0, [1, 0, 0, 0]], [1, [0, 1, 0, 1]]]},
            {"path": "Icon", "property": "alpha", "keys": [[0, 1], [1, 0.5]]},
            {"path": "Badge", "property": "alpha", "keys": [[0, 1], [1, 0]]}
        ]}}]})");
        world.GetClock().timeScale = 0;  // the pose at exactly the time Play sets
        // The clip is one second long, so a normalised 0.25 is also 0.25 s, a quarter of the way
        // along each curve. The single step after it gives the animator a turn to write that pose
        // without moving time on.
        animator->Play("Show", 0.25f);
        Frames(1);
    }

    engine::Object* panel = nullptr;
    engine::RectTransform* panelRect = nullptr;
    engine::Image *panelImage = nullptr, *icon = nullptr, *badgeImage = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* label = nullptr;
    engine::SpriteRenderer* badgeSprite = nullptr;
};

TEST_F(AnimatorInterface, ColourAndAlphaReachGraphicsAndGroups) {
    EXPECT_FLOAT_EQ(group->alpha, 0.25f) << "a group fades the whole branch";
    EXPECT_EQ(panelImage->color, Color::White()) << "only the group takes the alpha";
    // Red to green at a quarter of the way: r = 1 - 0.25 = 0.75 and g = 0 + 0.25. The fourth
    // component of the key drives alpha along with the tint, from 0 to 0.25.
    EXPECT_FLOAT_EQ(label->color.r, 0.75f);
    EXPECT_FLOAT_EQ(label->color.g, 0.25f);
    EXPECT_FLOAT_EQ(label->color.a, 0.25f);
    // From 1 towards 0.5: 1 + 0.25 * (0.5 - 1) = 0.875.
    EXPECT_FLOAT_EQ(icon->color.a, 0.875f);
    EXPECT_FLOAT_EQ(icon->color.r, 1) << "alpha leaves the tint";
    // Badge carries both components and one alpha curve, which goes to a single target: the sprite
    // gets 1 - 0.25 = 0.75 while the image stays white.
    EXPECT_FLOAT_EQ(badgeSprite->color.a, 0.75f) << "a sprite renderer comes before a graphic";
    EXPECT_EQ(badgeImage->color, Color::White());
}

TEST_F(AnimatorInterface, PositionMovesTheRectangleNotTheTransform) {
    // x = 0.25 * 40 = 10 and y = -200 + 0.25 * 200 = -150.
    EXPECT_FLOAT_EQ(panelRect->anchoredPosition.x, 10);
    EXPECT_FLOAT_EQ(panelRect->anchoredPosition.y, -150);
    EXPECT_EQ(panel->GetTransform().LocalPosition(), engine::Vec3(7, 8, 9));
    // Later frames keep following the clip: a slide in from below.
    world.GetClock().timeScale = 1;
    // Thirty frames of 1/60 s carry the clip from 0.25 to 0.75, so y = -200 + 0.75 * 200 = -50.
    // One frame moves y by about 3.3, so the tolerance of 1 still catches a pose that is a frame
    // early or late.
    Frames(30);
    EXPECT_NEAR(panelRect->anchoredPosition.y, -50, 1);
}

// Needs no hero, so it builds its own small world. "Bare" is found by its path but has nothing
// that takes an alpha, which is a different case from a path that leads nowhere.
TEST(AnimatorInterfaceTargets, AlphaWithNothingToFadeIsWarnedAndSkipped) {
    testing_support::LogCapture log;
    engine::World world;
    engine::Object* card = world.CreateObject("Card");
    world.CreateObject("Bare", &card->GetTransform());
    auto* animator = card->AddComponent<engine::Animator>();
    // The second curve has no path and so drives the card itself. It stands after the failing one,
    // which shows that skipping a curve does not end the binding of the clip. The name given
    // beside the JSON is the one the warning starts with.
    animator->SetController(engine::AnimatorController::FromJson(engine::Json::parse(R"({"states": [
        {"name": "A", "clip": {"name": "Fade", "curves": [
            {"path": "Bare", "property": "alpha", "keys": [[0, 0.5]]},
            {"property": "position", "keys": [[0, [3, 4]]]}]}}]})"), "fade.json"));
    world.Step(engine::kHeadlessFrameTime);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "fade.json: clip 'Fade': 'Bare' has no SpriteRenderer, CanvasGroup or interface Graphic"));
    EXPECT_EQ(card->GetTransform().LocalPosition(), engine::Vec3(3, 4, 0)) << "the other curves still play";
}

}  // namespace
