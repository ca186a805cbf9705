// Floating texts: placed under the menus over their world point, and kept there as the camera moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "support/GameplayScene.h"
#include "support/LogCapture.h"
#include "ui/FloatingText.h"
#include "ui/FloatingTextManager.h"
#include "ui/FloatingTextMotion.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

// Adds a canvas, a main camera and the text manager to the basic gameplay scene. A text is shown
// through the manager, and its place on the screen is compared with the camera's projection of its
// world point. Derived fixtures change the template through MakeTemplate and the pool through
// preload and poolSize, all of which are read during Load.
class FloatingTextManagerTest : public testing_support::GameplayScene {
protected:
    // The screen size is global and affects every projection. It is fixed before the scene is
    // built and reset afterwards.
    FloatingTextManagerTest() { engine::Device::SetScreenSize(1280, 720); }
    ~FloatingTextManagerTest() override { engine::Device::Reset(); }

    void Build(engine::World& w) override {
        // The base builds the menu that the following lines extend, so it has to run first.
        GameplayScene::Build(w);
        menu->GetObject().AddComponent<engine::Canvas>();
        menu->GetObject().AddComponent<engine::RectTransform>();
        engine::Object* eye = w.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        manager = w.CreateObject("Texts")->AddComponent<FloatingTextManager>();
        templ = MakeTemplate(w);
        // The manager takes its texts from the pool, so the template must be preloaded to be shown
        // at all. One test turns this off to see what happens without it.
        if (preload && templ) w.Pool().Preload(*templ, poolSize);
        manager->FloatingText = templ;
    }
    virtual engine::Object* MakeTemplate(engine::World& w) {
        engine::Object* made = w.CreateTemplate("FloatingText");
        made->AddComponent<engine::RectTransform>();
        auto* follower = made->AddComponent<FloatingText>();
        follower->floatingText = made->AddComponent<engine::Text>();
        return made;
    }
    // The result is dereferenced without a check, so this may only be called after Load has made
    // the camera. It projects through the camera as it stands now, so the same point gives another
    // result once the camera has moved.
    engine::Vec2 ScreenOf(engine::Vec2 world) { return *engine::WorldToScreenPoint({world.x, world.y, 0}); }

    FloatingTextManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::Object* templ = nullptr;
    bool preload = true;
    int poolSize = 2;
};

TEST_F(FloatingTextManagerTest, TextAppearsBehindThePanelsOverItsOwnerAndFollowsTheWorld) {
    Load();
    FloatingTextParameter para;
    para.message = "+1 key";
    manager->ShowText(para, {2, 1});
    engine::Transform& menuTransform = menu->GetTransform();
    // Being child 0 puts the text before its siblings, and a canvas draws later siblings on top,
    // so the panels cover it.
    engine::Object& shown = menuTransform.GetChild(0)->GetObject();
    auto* follower = shown.GetComponent<FloatingText>();
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(follower->floatingText->text, "+1 key");
    EXPECT_EQ(follower->floatingText->color, para.textColor);
    EXPECT_EQ(follower->currentPos, (engine::Vec2{2, 2})) << "owner plus the default offset (0, 1)";
    auto* rect = shown.GetComponent<engine::RectTransform>();
    const engine::Vec2 placed = rect->ScreenPosition();
    EXPECT_NEAR(placed.x, ScreenOf({2, 2}).x, 0.5f);
    EXPECT_NEAR(placed.y, ScreenOf({2, 2}).y, 0.5f);

    // Moving the camera 3 units to the right shifts a fixed world point to the left on the screen.
    // The text has to follow within a frame, while its world position remains (2, 2).
    camera->GetTransform().SetPosition({3, 0, -10});
    Frames(1);
    const engine::Vec2 moved = rect->ScreenPosition();
    EXPECT_NEAR(moved.x, ScreenOf({2, 2}).x, 0.5f);
    EXPECT_LT(moved.x, placed.x - 1) << "the text stays over its world point";
}

TEST_F(FloatingTextManagerTest, MissingTemplateIsReported) {
    Load();
    // The template is removed after Load, so the manager has started normally and only the call to
    // ShowText meets the empty field.
    manager->FloatingText = {};
    testing_support::LogCapture log;
    manager->ShowText({}, {0, 0});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Need place FloatingText to GameManage object"));
}

TEST_F(FloatingTextManagerTest, TemplateOutsideThePoolShowsNothing) {
    preload = false;
    Load();
    const int children = menu->GetTransform().ChildCount();
    testing_support::LogCapture log;
    manager->ShowText({}, {0, 0});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not preloaded"));
    // An unchanged child count shows that the call gave up after the warning and did not create a
    // text outside the pool.
    EXPECT_EQ(menu->GetTransform().ChildCount(), children);
}

// SetText gives the follower words and a colour but no world point. The frame that follows must
// not move the label to the projection of some default position, such as the world's origin.
TEST(FloatingTextTest, TextWithoutAWorldPointStaysWhereItWasPlaced) {
    engine::World world;
    engine::Device::SetScreenSize(1280, 720);
    world.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    engine::Object* ui = world.CreateObject("Canvas");
    ui->AddComponent<engine::Canvas>();
    engine::Object* label = world.CreateObject("Label", &ui->GetTransform());
    auto* rect = label->AddComponent<engine::RectTransform>();
    auto* follower = label->AddComponent<FloatingText>();
    follower->floatingText = label->AddComponent<engine::Text>();
    rect->SetScreenPosition({100, 100});
    follower->SetText("hello", engine::Color::White());
    world.Step(1 / 60.0f);
    EXPECT_NEAR(rect->ScreenPosition().x, 100, 0.5f);
    EXPECT_EQ(follower->floatingText->text, "hello");
    engine::Device::Reset();
}

// The shipped templates: the flow manager's one-off text and the pooled one of the manager.
class FloatingTextShipped : public FloatingTextManagerTest {
protected:
    // Switches to the shipped resources before Load reads a template from them; the destructor
    // restores the usual root for later tests.
    FloatingTextShipped() { engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources"); }
    ~FloatingTextShipped() override { engine::Resources::SetRoot("assets/resources"); }
    engine::Object* MakeTemplate(engine::World& w) override {
        // Template fields hold the cached template itself, as the data loader sets them.
        return const_cast<engine::Object*>(engine::LoadTemplate(w, templatePath));
    }
    // Finds the text through its motion component, so it works for a pooled text and a created one
    // alike, wherever each was put.
    FloatingTextMotion* Shown() { return world.FindObjectOfType<FloatingTextMotion>(); }
    static engine::Vec2 ScreenOfText(const engine::Ref<engine::Text>& text) {
        return text->GetComponent<engine::RectTransform>()->ScreenPosition();
    }
    // Canvas units risen after `seconds` of a life of `lifeTime`.
    static float Rise(const FloatingTextMotion& m, float seconds) {
        const float k = std::min(seconds / m.lifeTime, 1.0f);
        return m.riseHeight * (1 - (1 - k) * (1 - k));
    }

    // MakeTemplate reads this during Load, so a derived fixture can still change it in its
    // constructor.
    std::string templatePath = "UI/FloatingTextPooled";
};

struct ShippedCase {
    const char* name;
    const char* path;
    bool pooled;  // shown by the manager from the pool, following its world point; else made by the flow manager
};
// Runs the same life for both shipped templates. They differ only in who shows them and in what
// becomes of the object at the end.
class FloatingTextShippedLife : public FloatingTextShipped, public testing::WithParamInterface<ShippedCase> {
protected:
    FloatingTextShippedLife() { templatePath = GetParam().path; }
};

TEST_P(FloatingTextShippedLife, RisesFromItsPointWithItsShadowFadesAndEnds) {
    testing_support::LogCapture log;
    Load();
    ASSERT_NE(templ, nullptr);
    const engine::Vec2 point{2, 2};
    if (GetParam().pooled) {
        FloatingTextParameter para;
        para.message = "+10";
        // ShowText adds the offset to the owner's position, so it is subtracted here first. With
        // an offset of (0, 1), the owner is at (2, 1) and the text starts at (2, 2), the same
        // point as in the other case.
        manager->ShowText(para, point - para.localTextOffset);
    } else {
        Game().FloatingText = templ;
        Game().ShowFloatingText("level", point, engine::Color::White());
    }
    FloatingTextMotion* motion = Shown();
    ASSERT_NE(motion, nullptr);
    // The created text is destroyed at its end, so a Ref is kept that can be tested afterwards.
    // The raw motion pointer must not be used from then on.
    engine::Ref<engine::Object> shown = &motion->GetObject();
    Seconds(0.5f);
    const engine::Vec2 at = ScreenOfText(motion->label);
    EXPECT_NEAR(at.x, ScreenOf(point).x, 1);
    // Screen y grows downwards here, so a rising text has a smaller y and the rise is subtracted
    // from the projected point.
    EXPECT_NEAR(at.y, ScreenOf(point).y - Rise(*motion, 0.5f), 1) << "risen from its point, never drifting further";
    EXPECT_EQ(motion->shadow->text, motion->label->text);
    EXPECT_FALSE(motion->label->text.empty());
    const engine::Vec2 shade = ScreenOfText(motion->shadow);
    EXPECT_NEAR(shade.x - at.x, motion->shadowOffset.x, 0.5f);
    // The shadow's offset is given with y upwards, so its sign turns round on the screen.
    EXPECT_NEAR(shade.y - at.y, -motion->shadowOffset.y, 0.5f);
    auto* group = shown->GetComponent<engine::CanvasGroup>();
    // At 0.5 seconds the text is still fully opaque. At 0.95 it is partly faded, and by 1.2 its
    // life is over, so the fade takes up only the last part.
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Seconds(0.45f);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1) << "fading near its end";
    Seconds(0.25f);
    if (GetParam().pooled) {
        ASSERT_TRUE(shown) << "a pooled text stays for its next use";
        EXPECT_FALSE(shown->ActiveSelf());
    } else {
        EXPECT_FALSE(shown) << "a created text removes itself";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatingTextShippedLife,
                         testing::Values(ShippedCase{"Pooled", "UI/FloatingTextPooled", true},
                                         ShippedCase{"Created", "UI/FloatingText", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingTextShipped, APooledTextTakenAgainWhileShowingStartsItsLifeOver) {
    // With a single object in the pool, the second ShowText has to take the one that is still
    // showing.
    poolSize = 1;
    Load();
    manager->ShowText({}, {0, 0});
    Seconds(0.8f);
    manager->ShowText({}, {1, 0});
    FloatingTextMotion* motion = Shown();
    ASSERT_NE(motion, nullptr);
    Seconds(0.6f);
    // This is 1.4 seconds after the first text, longer than one life, but only 0.6 after the
    // second. The object is still active only if its clock was set back when it was taken again.
    EXPECT_TRUE(motion->GetObject().ActiveSelf()) << "the second text keeps its whole life";
    Seconds(0.6f);
    // At 1.2 seconds after the second text it has ended, so the restart gave it one normal life
    // and no more.
    EXPECT_FALSE(motion->GetObject().ActiveSelf());
}

}  // namespace
