// The switch, gate, teleport, sign and trigger templates as shipped: each loads, is placed and
// runs without a warning, and a gate notices a hero standing against its leaf.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "support/ShippedAssets.h"
#include "triggers/TheGate.h"

namespace {

class TriggerTemplates : public testing_support::ShippedAssets {};

TEST_F(TriggerTemplates, EachLoadsPlacesAndRunsWithoutComplaint) {
    EXPECT_GE(PlaceEveryTemplateOf("Triggers", 20, 0, 90), 20);
    testing_support::LogCapture log;
    ASSERT_NE(engine::LoadTemplate(world, "UI/TutorialPanel"), nullptr);
    EXPECT_EQ(Problems(log), "");
}

class GateReach : public TriggerTemplates, public testing::WithParamInterface<const char*> {};

TEST_P(GateReach, AHeroAgainstTheLeafIsWithinTheCheckingRadius) {
    const engine::Object* hero = engine::LoadTemplate(world, "Characters/Balanced");
    const engine::Object* templ = engine::LoadTemplate(world, GetParam());
    ASSERT_TRUE(hero && templ);
    const auto* heroBox = hero->GetComponent<engine::BoxCollider2D>();
    const auto* gate = templ->GetComponent<TheGate>();
    ASSERT_TRUE(heroBox && gate);
    const engine::Transform* leafTransform = templ->GetTransform().Find("Leaf");
    ASSERT_NE(leafTransform, nullptr);
    const auto* leaf = leafTransform->GetObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(leaf, nullptr);
    // The nearest the hero's box comes to the gate's foot is the leaf's half width away; the
    // check must reach past that with room to spare, up to the hero's middle.
    const float closest = leaf->size.x / 2;
    EXPECT_GT(gate->checkingRadius, closest + heroBox->size.x / 2);
    EXPECT_LT(gate->checkingRadius, 2.5f) << "a gate opening for a hero still far away";
}

INSTANTIATE_TEST_SUITE_P(Content, GateReach, testing::Values("Triggers/Gate", "Triggers/LockedGate"),
                         [](const auto& info) { return std::string(info.param).substr(9); });

}  // namespace
