// The pulley pair and the cart as shipped: a rider or a push box sinks its side of the pulley and
// lifts the other no further than the limit, the pair settles back level when left, and the
// cart's wheels turn forward while it rolls out and back while it rolls home.
#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "level/PlatformControllerNEW.h"
#include "level/TruckleController.h"
#include "player/Player.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

namespace {

using testing_support::LogCapture;

constexpr float kFrame = 1 / 60.0f;

class PulleyAndCart : public testing_support::ShippedAssets {
protected:
    engine::Object* Place(const char* path, engine::Vec3 at) {
        const engine::Object* templ = engine::LoadTemplate(world, path);
        return templ ? world.Instantiate(*templ, at, engine::Quat{}) : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // A floor far below, so riders stand on the platforms, and the game manager the hero needs.
    void Ground() {
        engine::Object* floor = world.CreateObject("Floor");
        floor->SetLayer(world.Layers().NameToLayer("Ground"));
        floor->GetTransform().SetPosition(engine::Vec2{0, -20.5f});
        floor->AddComponent<engine::BoxCollider2D>()->size = {100, 1};
        world.CreateObject("GameManager")->AddComponent<GameManager>()->groundLayer = world.Layers().GetMask({"Ground"});
    }
    static float Height(const engine::Object& pulley, const char* side) {
        return pulley.GetTransform().Find(side)->Position().y;
    }
};

struct Rider {
    const char* name;
    const char* path;  ///< What stands on the platform.
    float x;           ///< Over which platform (the pulley's origin is at 0).
    const char* sinks;
    const char* rises;
};

class PulleyRider : public PulleyAndCart, public testing::WithParamInterface<Rider> {};

TEST_P(PulleyRider, SinksItsSideAndLiftsTheOtherUpToTheLimit) {
    const Rider& rider = GetParam();
    LogCapture log;
    Ground();
    engine::Object* pulley = Place("Platforms/Pulley", {0, 0, 0});
    ASSERT_NE(pulley, nullptr);
    engine::Object* load = Place(rider.path, {rider.x, 1, 0});
    ASSERT_NE(load, nullptr);
    if (Player* hero = load->GetComponent<Player>()) {
        Frames(2);
        hero->IPlay();
    }
    Frames(5 * 60);
    EXPECT_NEAR(Height(*pulley, rider.rises), 1.5f, 0.05f) << "the far side stops at its limit";
    EXPECT_NEAR(Height(*pulley, rider.sinks), -1.5f, 0.05f);
    const float standing = 0.25f + 0.5f * load->GetComponent<engine::BoxCollider2D>()->size.y;
    EXPECT_NEAR(load->GetTransform().Position().y - Height(*pulley, rider.sinks), standing, 0.05f)
        << "the rider went down with its platform";
    EXPECT_EQ(Problems(log), "");

    load->SetActive(false);  // the rider steps off
    Frames(4 * 60);
    EXPECT_NEAR(Height(*pulley, "Left"), 0, 0.05f) << "left alone the pair settles back level";
    EXPECT_NEAR(Height(*pulley, "Right"), 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Content, PulleyRider,
                         testing::Values(Rider{"HeroOnTheRight", "Characters/Balanced", 2, "Right", "Left"},
                                         Rider{"HeroOnTheLeft", "Characters/Balanced", -2, "Left", "Right"},
                                         Rider{"PushBoxOnTheLeft", "Platforms/PushBox", -2, "Left", "Right"}),
                         [](const testing::TestParamInfo<Rider>& info) { return std::string(info.param.name); });

TEST_F(PulleyAndCart, WithNobodyOnItThePulleyStaysLevel) {
    LogCapture log;
    engine::Object* pulley = Place("Platforms/Pulley", {0, 0, 0});
    ASSERT_NE(pulley, nullptr);
    Frames(3 * 60);
    EXPECT_NEAR(Height(*pulley, "Left"), 0, 1e-4f);
    EXPECT_NEAR(Height(*pulley, "Right"), 0, 1e-4f);
    EXPECT_EQ(Problems(log), "");
}

// The wheels turn clockwise (negative angles) on the way out to the right and back on the way home.
TEST_F(PulleyAndCart, TheCartsWheelsTurnWithItsTravel) {
    LogCapture log;
    engine::Object* cart = Place("Platforms/Cart", {0, 0, 0});
    ASSERT_NE(cart, nullptr);
    const auto* rolling = cart->GetComponent<PlatformControllerNEW>();
    ASSERT_NE(rolling, nullptr);
    engine::Transform* wheel = cart->GetTransform().Find("Wheel Front");
    ASSERT_NE(wheel, nullptr);
    auto angle = [&] { return wheel->LocalEulerAngles().z; };
    Frames(70);  // its first pause at the start marker
    const float startX = cart->GetTransform().Position().x;
    float before = angle();
    Frames(20);
    ASSERT_GT(cart->GetTransform().Position().x, startX + 0.3f) << "the cart did not roll out";
    const auto turned = [](float from, float to) {
        float d = to - from;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        return d;
    };
    EXPECT_LT(turned(before, angle()), -30.f) << "rolling right turns the wheels clockwise";

    // Out to the far marker, its pause, and part of the way home.
    Frames(3 * 60);
    ASSERT_LT(cart->GetTransform().Position().x, startX + 4.9f) << "the cart is not on its way home yet";
    before = angle();
    const float homeward = cart->GetTransform().Position().x;
    Frames(20);
    ASSERT_LT(cart->GetTransform().Position().x, homeward - 0.3f);
    EXPECT_GT(turned(before, angle()), 30.f) << "rolling home turns them back";
    EXPECT_EQ(Problems(log), "");
}

}  // namespace
