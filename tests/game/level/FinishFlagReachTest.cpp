// The shipped finish flag is reached from its own floor, standing or jumping, and not from a
// floor below it.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"
#include "support/Paths.h"
#include "support/SceneTest.h"

namespace {

// Loads the real finish flag template, puts a hero at a given height over it and checks whether
// the game reaches the Finish state. The fixture points the global resource root at the shipped
// assets for the length of a test. The flag and a started GameManager come first, then the hero,
// and three frames let the physics report an overlap.
struct HeroPlace {
    const char* name;
    float feetAboveFlagFoot;  // the flag stands on its floor; the hero is 1.4 units tall
    bool finishes;
};
void PrintTo(const HeroPlace& p, std::ostream* os) { *os << p.name; }

class FinishFlagReach : public testing_support::SceneTest, public testing::WithParamInterface<HeroPlace> {
protected:
    // The old root is saved in the initializer, before SetRoot replaces it. Art is cleared on the
    // way in and again on the way out, so pictures loaded under one root are not kept for the
    // other.
    FinishFlagReach() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(testing_support::AssetsDir() / "resources");
        engine::Art::Clear();
    }
    ~FinishFlagReach() override {
        engine::Art::Clear();
        engine::Resources::SetRoot(previousRoot_);
    }

private:
    std::filesystem::path previousRoot_;
};

TEST_P(FinishFlagReach, OnlyFromTheFlagsOwnFloor) {
    const HeroPlace& place = GetParam();
    const engine::Object* templ = engine::LoadTemplate(world, "LevelMap/FinishFlag");
    ASSERT_NE(templ, nullptr);
    world.Instantiate(*templ, engine::Vec3(10, 0, 0), engine::Quat::Identity());
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    Frames(1);
    GameManager::Instance->StartGame();

    engine::Object* hero = world.CreateObject("Hero");
    hero->AddComponent<engine::BoxCollider2D>()->size = {0.7f, 1.4f};
    hero->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    hero->AddComponent<Player>();
    // The collider is centred on the hero's position, so half its 1.4 height is added to put the
    // feet at the wanted level. Feet at -4 give a centre of -3.3 and a head at -2.6.
    hero->GetTransform().SetPosition({10, place.feetAboveFlagFoot + 0.7f, 0});
    Frames(3);
    EXPECT_EQ(GameManager::Instance->State == GameManager::GameState::Finish, place.finishes);
}

// Stacked floors in the shipped levels are four or more tiles apart.
const HeroPlace kPlaces[] = {
    {"StandingAtTheFlag", 0, true},
    {"JumpingAtTheFlag", 3, true},
    {"OnTheFloorFourTilesBelow", -4, false},
    {"OnTheFloorTenTilesBelow", -10, false},
    {"FarAboveTheFlag", 9, false},
};
INSTANTIATE_TEST_SUITE_P(Shipped, FinishFlagReach, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<HeroPlace>& info) { return std::string(info.param.name); });

}  // namespace
