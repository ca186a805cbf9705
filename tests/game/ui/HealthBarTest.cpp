// The player's health bar: its width follows the share of health left.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "player/Player.h"
#include "ui/HealthBar.h"

namespace {

// Drives a health bar in a bare world and reads its width back from the local x scale of the bar's
// transform. The first step must let the bar find the hero, which the test never assigns; each
// case then sets both health numbers and steps once.
TEST(HealthBarTest, WidthIsTheShareOfHealthLeft) {
    engine::World world;
    auto* hero = world.CreateObject("Hero")->AddComponent<Player>();
    engine::Object* bar = world.CreateObject("Bar");
    auto* health = world.CreateObject("HealthBar")->AddComponent<HealthBar>();
    health->forceGroundSprite = &bar->GetTransform();
    world.Step(1 / 60.0f);
    ASSERT_EQ(health->player.Get(), hero);
    struct Case {
        int health, max;
        float width;
    };
    // 3 of 4 gives 0.75, while a maximum of 0 must give width 0, not a division by zero.
    for (Case c : {Case{3, 4, 0.75f}, Case{0, 4, 0}, Case{4, 4, 1}, Case{2, 0, 0}}) {
        hero->maxHealth = c.max;
        hero->Health = c.health;
        world.Step(1 / 60.0f);
        EXPECT_FLOAT_EQ(bar->GetTransform().LocalScale().x, c.width) << c.health << "/" << c.max;
        EXPECT_EQ(bar->GetTransform().LocalScale().y, 1);
    }
}

}  // namespace
