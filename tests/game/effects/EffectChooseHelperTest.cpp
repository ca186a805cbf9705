// The three-variant chooser: the chosen variant appears where the helper stands, stays with it
// (as a child, or following a target) and goes when the helper's time is up.
#include <gtest/gtest.h>

#include "effects/EffectChooseHelper.h"
#include "effects/FollowObject.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"

namespace {

// Builds a helper with three variant templates, steps the world so that it starts, and looks at
// what it made. The fixture's MakeHelper fills in the fields, and nothing is spawned until the
// first step, so a test can still change fields after calling it. The variant is then found among
// the helper's children, or by name in the world when it is not a child.
constexpr float kFrame = 1 / 60.0f;
using Type = EffectChooseHelper::EffectType;

class EffectChooseHelperTest : public testing::Test {
protected:
    EffectChooseHelperTest() {
        // The order matters: variants is indexed by the numeric value of the effect type, so Teal
        // has to stay first and Gold last.
        for (const char* name : {"Teal", "Sky", "Gold"}) variants.push_back(world.CreateTemplate(name));
    }

    // A helper at (2, 1) set up before its start, as a template instance would be.
    EffectChooseHelper& MakeHelper(Type choice, bool asChild, float autoDestroy) {
        engine::Object* o = world.CreateObject("Burst");
        o->GetTransform().SetPosition({2, 1, 0});
        auto* helper = o->AddComponent<EffectChooseHelper>();
        helper->effectChoose = choice;
        helper->Effect1 = variants[0];
        helper->Effect2 = variants[1];
        helper->Effect3 = variants[2];
        helper->setFxAsChild = asChild;
        helper->autoDestroy = autoDestroy;
        return *helper;
    }

    engine::World world;
    std::vector<engine::Object*> variants;
};

TEST_F(EffectChooseHelperTest, MakesTheChosenVariantAsAChildWhereItStands) {
    // Each pass adds another helper at the same spot, and the earlier ones stay; the checks look
    // only at the new helper's own children.
    for (Type choice : {Type::Effect1, Type::Effect2, Type::Effect3}) {
        const char* name = variants[static_cast<int>(choice)]->Name().c_str();
        SCOPED_TRACE(name);
        EffectChooseHelper& helper = MakeHelper(choice, true, 0);
        world.Step(kFrame);
        const auto& kids = helper.GetTransform().Children();
        ASSERT_EQ(kids.size(), 1u);
        EXPECT_EQ(kids[0]->GetObject().Name(), name);
        EXPECT_EQ(kids[0]->Position(), (engine::Vec3{2, 1, 0}));
    }
}

TEST_F(EffectChooseHelperTest, GoesWithItsVariantAfterItsTime) {
    EffectChooseHelper& helper = MakeHelper(Type::Effect3, true, 2);
    world.Step(kFrame);
    engine::Ref<engine::Object> burst = &helper.GetObject();
    engine::Ref<engine::Object> variant = &helper.GetTransform().Children().at(0)->GetObject();
    // With the first step this makes 111 frames, or 1.85 s, still short of the 2 s limit; the 15
    // below bring it to 126 frames, or 2.1 s.
    for (int i = 0; i < 110; ++i) world.Step(kFrame);
    EXPECT_TRUE(burst);
    for (int i = 0; i < 15; ++i) world.Step(kFrame);
    EXPECT_FALSE(burst);
    // The variant is a child, so it has to disappear together with its parent.
    EXPECT_FALSE(variant);
}

TEST_F(EffectChooseHelperTest, AVariantThatIsNoChildFollowsTheHelper) {
    EffectChooseHelper& helper = MakeHelper(Type::Effect2, false, 0);
    world.Step(kFrame);
    engine::Object* sky = nullptr;
    // The variant is not under the helper, so it is looked up by the name it takes from its
    // template.
    for (engine::Object* o : world.AllObjects())
        if (o->Name() == "Sky") sky = o;
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->GetComponent<FollowObject>(), nullptr);
    helper.GetTransform().SetPosition({5, -1, 0});
    world.Step(kFrame);
    EXPECT_EQ(sky->GetTransform().Position(), (engine::Vec3{5, -1, 0}));
    // Its target gone, it stays where it was.
    world.Destroy(&helper.GetObject());
    world.Step(kFrame);
    // The second step gives the follower a frame in which its target is already gone.
    world.Step(kFrame);
    EXPECT_EQ(sky->GetTransform().Position(), (engine::Vec3{5, -1, 0}));
}

TEST_F(EffectChooseHelperTest, AnUnsetVariantMakesNothing) {
    EffectChooseHelper& helper = MakeHelper(Type::Effect2, true, 0);
    // Cleared before the first step, because that is when the helper reads its chosen variant.
    helper.Effect2 = nullptr;
    // Counted once the helper exists, so only a spawned variant could change the number.
    const size_t before = world.AllObjects().size();
    world.Step(kFrame);
    EXPECT_EQ(world.AllObjects().size(), before);
}

TEST_F(EffectChooseHelperTest, MirrorsTheVariantForAnUpsideDownHero) {
    engine::Object* hero = world.CreateObject("Hero");
    hero->AddComponent<Player>();
    // The negative y scale is what makes the hero upside down; it is set before the helper starts.
    hero->GetTransform().SetLocalScale({1, -1, 1});
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    EffectChooseHelper& helper = MakeHelper(Type::Effect1, true, 0);
    helper.scaleWithPlayer = true;
    world.Step(kFrame);
    const engine::Transform& teal = *helper.GetTransform().Children().at(0);
    EXPECT_FLOAT_EQ(teal.LocalScale().x, -1);
    // A tolerance is used because the turn goes through a rotation, which is not exact in floats.
    EXPECT_NEAR(teal.Up().y, -1, 1e-4) << "turned over about x";
}

}  // namespace
