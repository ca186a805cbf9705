// The aura's renderers take the hero's layer name as their sorting layer, frame by frame.
#include <gtest/gtest.h>

#include "effects/SetLayerFollowPlayer.h"
#include "engine/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"

namespace {

// Puts an aura under a hero, changes the hero's layer number and checks after one world step that
// the matching layer name has reached the renderers. The names are registered in the world first,
// because the number is turned into a name through that table. The second test leaves the hero out
// and expects no write at all.
constexpr float kFrame = 1 / 60.0f;

TEST(SetLayerFollowPlayer, RenderersFollowTheHerosLayerAsItFlips) {
    engine::World world;
    world.Layers().SetName(8, "Player");
    world.Layers().SetName(12, "IgnoreAll");
    engine::Object* hero = world.CreateObject("Hero");
    hero->SetLayer(8);
    hero->AddComponent<Player>();
    world.CreateObject("GameManager")->AddComponent<GameManager>();

    engine::Object* aura = world.CreateObject("Aura", &hero->GetTransform());
    aura->AddComponent<SetLayerFollowPlayer>();
    // The renderers are attached after the component, so it can't have gathered them at the moment
    // it was added.
    auto* own = aura->AddComponent<engine::SpriteRenderer>();
    engine::Object* glow = world.CreateObject("Glow", &aura->GetTransform());
    glow->SetActive(false);  // shown only while it lasts, still kept in step
    auto* hidden = glow->AddComponent<engine::SpriteRenderer>();
    auto* sparks = world.CreateObject("Sparks", &aura->GetTransform())->AddComponent<engine::ParticleSystem>();

    // Going from 8 to 12 and back to 8 shows that the layer is read again on later frames, and
    // that an earlier name isn't kept once the hero returns.
    for (auto [layer, name] : {std::pair{8, "Player"}, std::pair{12, "IgnoreAll"}, std::pair{8, "Player"}}) {
        hero->SetLayer(layer);
        world.Step(kFrame);
        EXPECT_EQ(own->sortingLayer, name);
        EXPECT_EQ(hidden->sortingLayer, name);
        EXPECT_EQ(sparks->sortingLayer, name);
    }
}

TEST(SetLayerFollowPlayer, WithoutAHeroTheLayersStay) {
    engine::World world;
    engine::Object* aura = world.CreateObject("Aura");
    aura->AddComponent<SetLayerFollowPlayer>();
    auto* sprite = aura->AddComponent<engine::SpriteRenderer>();
    // A name other than the hero's layers, so both a cleared and an overwritten value would be
    // noticed.
    sprite->sortingLayer = "Top";
    world.Step(kFrame);
    EXPECT_EQ(sprite->sortingLayer, "Top");
}

}  // namespace
