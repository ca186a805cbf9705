// A grounded enemy on a one-way plank stands on it like on solid ground, from a fall or
// placed right on its surface.
#include <gtest/gtest.h>

#include "EnemyWorld.h"

namespace enemy_test {
namespace {

class PlankStand : public EnemyWorld {};

TEST_F(PlankStand, AnEnemyOnAPlankStaysOnIt) {
    struct Case {
        const char* what;
        float feetAbove;
    };
    const Case cases[] = {{"placed on the surface", 0}, {"dropped from above", 1}};
    for (const Case& c : cases) {
        Play();
        Hero({-30, 0});
        engine::Object* plank = Block({0, 2.9f}, {6, 0.2f});
        plank->SetTag("Through");
        SmartEnemyGrounded& e = Enemy({0, 3 + c.feetAbove});
        Seconds(2);
        const float feet = e.GetTransform().Position().y;
        Seconds(2);
        EXPECT_NEAR(e.GetTransform().Position().y, feet, 0.02f) << c.what << ": it settles";
        EXPECT_LT(e.GetTransform().Position().y, 3.6f) << c.what << ": it does not rise";
        EXPECT_GT(e.GetTransform().Position().y, 3.4f) << c.what << ": it does not fall through";
        world.Destroy(&e.GetObject());
        world.Destroy(plank);
        Frames(1);
    }
}

}  // namespace
}  // namespace enemy_test
