// The audio components know the hero by its Player component, not by a tag another object
// may carry or the hero may lack.
#include <gtest/gtest.h>

#include "audio/ChangeGameMusic.h"
#include "audio/PlayerLookup.h"
#include "engine/World.h"
#include "player/Player.h"

namespace {

class PlayerLookupWorld : public testing::Test {
protected:
    PlayerLookupWorld() {
        hero = world.CreateObject("Hero");  // untagged
        hero->AddComponent<Player>();
        decoy = world.CreateObject("Decoy");
        decoy->SetTag("Player");
    }
    engine::World world;
    engine::Object* hero;
    engine::Object* decoy;
};

TEST_F(PlayerLookupWorld, TheHeroIsWhatCarriesThePlayer) {
    EXPECT_TRUE(PlayerLookup::IsPlayer(*hero));
    EXPECT_FALSE(PlayerLookup::IsPlayer(*decoy)) << "a tag alone makes no hero";
    EXPECT_EQ(PlayerLookup::Find(world), &hero->GetTransform());
}

TEST(PlayerLookupEmpty, ASceneWithoutAHeroHasNone) {
    engine::World world;
    world.CreateObject("Decoy")->SetTag("Player");
    EXPECT_EQ(PlayerLookup::Find(world), nullptr);
}

}  // namespace
