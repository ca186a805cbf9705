// Floating texts: placed under the menus over their world point, and kept there as the camera moves.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuScene.h"
#include "support/LogCapture.h"
#include "ui/FloatingText.h"
#include "ui/FloatingTextManager.h"

namespace {

class FloatingTextManagerTest : public menu_test::MenuScene {
protected:
    FloatingTextManagerTest() { engine::Device::SetScreenSize(1280, 720); }
    ~FloatingTextManagerTest() override { engine::Device::Reset(); }

    void Build(engine::World& w) override {
        MenuScene::Build(w);
        menu->GetObject().AddComponent<engine::Canvas>();
        menu->GetObject().AddComponent<engine::RectTransform>();
        engine::Object* eye = w.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        manager = w.CreateObject("Texts")->AddComponent<FloatingTextManager>();
        templ = w.CreateTemplate("FloatingText");
        templ->AddComponent<engine::RectTransform>();
        auto* follower = templ->AddComponent<FloatingText>();
        follower->floatingText = templ->AddComponent<engine::Text>();
        if (preload) w.Pool().Preload(*templ, 2);
        manager->FloatingText = templ;
    }
    engine::Vec2 ScreenOf(engine::Vec2 world) { return *engine::WorldToScreenPoint({world.x, world.y, 0}); }

    FloatingTextManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::Object* templ = nullptr;
    bool preload = true;
};

TEST_F(FloatingTextManagerTest, TextAppearsBehindThePanelsOverItsOwnerAndFollowsTheWorld) {
    Load();
    FloatingTextParameter para;
    para.message = "+1 key";
    manager->ShowText(para, {2, 1});
    engine::Transform& menuTransform = menu->GetTransform();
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

    camera->GetTransform().SetPosition({3, 0, -10});
    Frames(1);
    const engine::Vec2 moved = rect->ScreenPosition();
    EXPECT_NEAR(moved.x, ScreenOf({2, 2}).x, 0.5f);
    EXPECT_LT(moved.x, placed.x - 1) << "the text stays over its world point";
}

TEST_F(FloatingTextManagerTest, MissingTemplateIsReported) {
    Load();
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
    EXPECT_EQ(menu->GetTransform().ChildCount(), children);
}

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

}  // namespace
