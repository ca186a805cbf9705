// The pick-up templates as shipped: each loads and runs cleanly, the ones the hero takes have a
// trigger to be touched by (and a thrown item a solid body to land with), their effects are in
// the gameplay scene's pool, blocks bump, and the heroes and the HUD carry the magnet and the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/ObjectPoolList.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "level/Block.h"
#include "level/GodItemProp.h"
#include "level/ItemType.h"
#include "level/KeyItem.h"
#include "level/KeyUI.h"
#include "level/Magnet.h"
#include "level/MagnetItem.h"
#include "level/ScrollItem.h"
#include "level/SpeedItem.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

class ItemAssets : public testing_support::ShippedAssets {
protected:
    const engine::Object* Load(const std::string& path) {
        LogCapture log;
        const engine::Object* templ = engine::LoadTemplate(world, path);
        EXPECT_EQ(Problems(log), "") << path;
        return templ;
    }
    std::string PathOf(const engine::Object* templ) { return world.GetSystem<engine::TemplateLibrary>().PathOf(templ); }
};

TEST_F(ItemAssets, EveryItemTemplateLoadsAndRunsWithoutComplaint) {
    EXPECT_GE(PlaceEveryTemplateOf("Items", 50, 50, 10), 25);
}

enum class Kind { Placed, Thrown, PowerUp };

struct PickUpCase {
    const char* path;
    Kind kind;
    bool coin;  ///< tagged for the magnet
};

class ItemPickUp : public ItemAssets, public testing::WithParamInterface<PickUpCase> {};

// A thrown item's first collider lands it, so the hero's (solid) box can only take it through a
// second, trigger collider; a placed one turns its first into a trigger itself. Power-ups never
// fly, and a solid collider on them would be a floor for thrown coins: all triggers.
TEST_P(ItemPickUp, HasATriggerTheHeroTouchesAndABodyWhenItFlies) {
    const PickUpCase& c = GetParam();
    const engine::Object* templ = Load(c.path);
    ASSERT_NE(templ, nullptr);
    const auto colliders = templ->GetComponents<engine::Collider2D>();
    ASSERT_FALSE(colliders.empty());
    const auto* item = templ->GetComponent<ItemType>();
    bool trigger = false;
    for (size_t i = c.kind == Kind::PowerUp ? 0 : 1; i < colliders.size(); ++i) trigger |= colliders[i]->isTrigger;
    EXPECT_TRUE(trigger) << "no trigger for the hero to touch";
    if (c.kind == Kind::PowerUp) {
        EXPECT_EQ(item, nullptr);
        for (const auto* collider : colliders) EXPECT_TRUE(collider->isTrigger);
    } else {
        ASSERT_NE(item, nullptr);
        ASSERT_GE(colliders.size(), 2u);
        EXPECT_FALSE(colliders[0]->isTrigger) << "a thrown item falls through the floor";
        EXPECT_EQ(item->gravity, c.kind == Kind::Thrown);
        EXPECT_TRUE(item->sound);
        EXPECT_GT(item->amount, 0);
    }
    EXPECT_EQ(templ->CompareTag("Coin"), c.coin);
    EXPECT_EQ(templ->Layer(), 0) << "pick-ups stay on the Default layer, out of every cast";
}

INSTANTIATE_TEST_SUITE_P(Items, ItemPickUp,
                         testing::Values(PickUpCase{"Items/Coin", Kind::Placed, true},
                                         PickUpCase{"Items/BigCoin", Kind::Placed, true},
                                         PickUpCase{"Items/CoinPop", Kind::Thrown, true},
                                         PickUpCase{"Items/DartRefill", Kind::Placed, false},
                                         PickUpCase{"Items/Heart", Kind::Placed, false},
                                         PickUpCase{"Items/HeartPop", Kind::Thrown, false},
                                         PickUpCase{"Items/TripleDart", Kind::Placed, false},
                                         PickUpCase{"Items/Scroll", Kind::PowerUp, false},
                                         PickUpCase{"Items/GodOrb", Kind::PowerUp, false},
                                         PickUpCase{"Items/GodCharm", Kind::PowerUp, false},
                                         PickUpCase{"Items/Magnet", Kind::PowerUp, false},
                                         PickUpCase{"Items/SpeedBoots", Kind::PowerUp, false},
                                         PickUpCase{"Items/Key", Kind::PowerUp, false}),
                         [](const testing::TestParamInfo<PickUpCase>& info) {
                             return std::string(info.param.path).substr(6);
                         });

// Effects the pick-ups take from the pool must be preloaded by the gameplay scene, and switch
// themselves off so the pool gets them back.
TEST_F(ItemAssets, PooledPickUpEffectsAreInTheGameplaySceneList) {
    std::map<std::string, const engine::Object*> pooledBy;
    for (const char* path : {"Items/Coin", "Items/BigCoin", "Items/DartRefill", "Items/Heart", "Items/TripleDart"}) {
        const engine::Object* templ = Load(path);
        ASSERT_NE(templ, nullptr);
        ASSERT_TRUE(templ->GetComponent<ItemType>()->effect) << path;
        pooledBy[path] = templ->GetComponent<ItemType>()->effect.Get();
    }
    const engine::Object* scroll = Load("Items/Scroll");
    ASSERT_NE(scroll, nullptr);
    pooledBy["Items/Scroll"] = scroll->GetComponent<ScrollItem>()->effect.Get();

    LogCapture log;
    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    const auto* list = world.FindObjectOfType<engine::ObjectPoolList>();
    ASSERT_NE(list, nullptr);
    std::map<std::string, int> counts;
    for (const auto& entry : list->templates) counts[PathOf(entry.source.Get())] = entry.count;
    for (const auto& [owner, effect] : pooledBy) {
        ASSERT_NE(effect, nullptr) << owner;
        EXPECT_GT(counts[PathOf(effect)], 0) << owner << " takes " << PathOf(effect) << " from the pool";
        engine::Object* fx = world.Pool().Take(*effect, true);
        ASSERT_NE(fx, nullptr) << owner;
        for (int frame = 0; frame < 90; ++frame) world.Step(1 / 60.0f);
        EXPECT_FALSE(fx->ActiveSelf()) << PathOf(effect) << " stays on";
    }
}

struct BlockCase {
    const char* path;
    Block::BlockTyle type;
    int hits;
};

class ItemBlock : public ItemAssets, public testing::WithParamInterface<BlockCase> {};

// Blocks are bumped by the hero's head check (on "Platform") and need an animator with "hit";
// their treasure is created as it is, so an item among it must be one that flies out.
TEST_P(ItemBlock, BumpsFromThePlatformLayerAndThrowsItsTreasure) {
    const BlockCase& c = GetParam();
    const engine::Object* templ = Load(c.path);
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->Layer(), world.Layers().NameToLayer("Platform"));
    const auto* collider = templ->GetComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger);
    const auto* block = templ->GetComponent<Block>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->blockTyle, c.type);
    EXPECT_EQ(block->maxHit, c.hits);
    EXPECT_TRUE(block->spawnPoint);
    const auto* anim = templ->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->controller.Get(), nullptr);
    EXPECT_GE(anim->controller.Get()->FindParameter("hit"), 0);
    if (c.type == Block::BlockTyle::Rocky) {
        EXPECT_FALSE(block->imageBlockStatic.path.empty());
    }
    for (const auto& treasure : block->Treasure) {
        ASSERT_TRUE(treasure);
        if (const auto* item = treasure->GetComponent<ItemType>()) {
            EXPECT_TRUE(item->gravity) << PathOf(treasure.Get());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ItemBlock,
                         testing::Values(BlockCase{"Items/QuestionBlock", Block::BlockTyle::Destroyable, 1},
                                         BlockCase{"Items/StoneBlock", Block::BlockTyle::Rocky, 3},
                                         BlockCase{"Items/SpentBlock", Block::BlockTyle::Rocky, 1000000}),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             return std::string(info.param.path).substr(6);
                         });

// Every hero carries the magnet field, out of the queries' way, with a hidden icon; the HUD
// shows the key through an animator with the key's parameters.
TEST_F(ItemAssets, TheHeroesCarryAMagnetAndTheHudAKey) {
    for (const char* hero : {"Characters/Balanced", "Characters/Swift", "Characters/Heavy"}) {
        SCOPED_TRACE(hero);
        const engine::Object* templ = Load(hero);
        ASSERT_NE(templ, nullptr);
        const engine::Transform* field = templ->GetTransform().Find("Magnet");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetObject().Layer(), engine::LayerTable::kIgnoreQueries);
        const auto* magnet = field->GetObject().GetComponent<Magnet>();
        ASSERT_NE(magnet, nullptr);
        EXPECT_TRUE(magnet->icon);
        const auto* area = field->GetObject().GetComponent<engine::Collider2D>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->isTrigger);
    }
    LogCapture log;
    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    world.Step(1 / 60.0f);
    ASSERT_TRUE(KeyUI::Instance);
    const auto* anim = KeyUI::Instance->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->Controller(), nullptr);
    for (const char* parameter : {"got", "get", "use"})
        EXPECT_GE(anim->Controller()->FindParameter(parameter), 0) << parameter;
    for (const char* state : {"Empty", "Get", "Got", "Use"}) EXPECT_GE(anim->Controller()->FindState(state), 0) << state;
    EXPECT_TRUE(Magnet::Instance);
}

}  // namespace
