// The special enemies and the walkers as shipped: every template loads and runs without
// complaint, each walker's animator knows what its code sets, and the clips its weapon starts
// call the weapon back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "enemies/EnemyGrounded.h"
#include "enemies/EnemyHitAndHide.h"
#include "enemies/EnemyJumping.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "support/ShippedAssets.h"

namespace {

using Type = engine::AnimatorParameterType;

// The first test places and runs whole folders of templates; the other two read animator
// controllers straight from the loaded templates without placing them. From a controller they
// follow a trigger's any-state transition to its clip and look for the event that calls a given
// method. Those names are plain strings on both sides, so a renamed parameter or method shows here
// as a failed check.
class SpecialEnemyTemplates : public testing_support::ShippedAssets {
protected:
    // Null when the template does not load, has no animator on its top object or has no controller
    // set, so callers assert on the result first.
    const engine::AnimatorController* Machine(const std::string& path) {
        const engine::Object* templ = engine::LoadTemplate(world, path);
        if (!templ) return nullptr;
        const auto* animator = templ->GetComponent<engine::Animator>();
        return animator ? animator->controller.Get() : nullptr;
    }
    /// The clip the any-state transition on `trigger` leads to, or null.
    static const engine::AnimationClip* ClipOnTrigger(const engine::AnimatorController& m, const std::string& trigger) {
        // Conditions refer to parameters by index, so the name is looked up once and compared as a
        // number. The first matching transition wins.
        const int p = m.FindParameter(trigger);
        for (const auto& t : m.anyState)
            for (const auto& c : t.conditions)
                if (c.parameter == p) return m.states[static_cast<std::size_t>(t.destination)].clip.get();
        return nullptr;
    }
    // A null clip counts as not calling, so the result of ClipOnTrigger can be passed in
    // unchecked.
    static bool Calls(const engine::AnimationClip* clip, const std::string& method) {
        return clip && std::any_of(clip->events.begin(), clip->events.end(),
                                   [&](const engine::ClipEvent& e) { return e.method == method; });
    }
};

TEST_F(SpecialEnemyTemplates, EveryTemplateLoadsAndRunsWithoutComplaint) {
    // The results are held to minimums, so adding templates needs no change here.
    EXPECT_GE(PlaceEveryTemplateOf("Enemies/Special", 30, 2, 90), 10);
    EXPECT_GE(PlaceEveryTemplateOf("Enemies/Walkers", 30, 2, 90), 8);
}

TEST_F(SpecialEnemyTemplates, TheWalkersAnimatorKnowsItsParametersAndItsWeaponClipsCallBack) {
    const std::vector<std::pair<std::string, Type>> parameters = {
        {"speed", Type::Float},  {"attack", Type::Trigger}, {"throw", Type::Trigger}, {"spawn", Type::Trigger},
        {"hurt", Type::Trigger}, {"die", Type::Trigger},    {"fire", Type::Trigger},  {"idle", Type::Trigger}};
    for (const char* path : {"Enemies/Walkers/WalkerGun", "Enemies/Walkers/Hive", "Enemies/Walkers/WalkerLongbow"}) {
        SCOPED_TRACE(path);
        const engine::AnimatorController* m = Machine(path);
        ASSERT_NE(m, nullptr);
        for (const auto& [name, type] : parameters) {
            const int i = m->FindParameter(name);
            // Fatal, because the index is used on the parameter list in the next check.
            ASSERT_GE(i, 0) << name;
            EXPECT_EQ(m->parameters[static_cast<std::size_t>(i)].type, type) << name;
        }
        EXPECT_TRUE(Calls(ClipOnTrigger(*m, "throw"), "AnimFire"));
        EXPECT_TRUE(Calls(ClipOnTrigger(*m, "spawn"), "AnimSpawn"));
    }
}

TEST_F(SpecialEnemyTemplates, TheMolesThrowAndTheFrogsHopAreCalledByTheirClips) {
    const engine::AnimatorController* mole = Machine("Enemies/Special/Mole");
    ASSERT_NE(mole, nullptr);
    EXPECT_GE(mole->FindParameter("showUp"), 0);
    EXPECT_TRUE(Calls(ClipOnTrigger(*mole, "throw"), "AnimThrow"));
    const engine::AnimatorController* frog = Machine("Enemies/Special/Frog");
    ASSERT_NE(frog, nullptr);
    EXPECT_GE(frog->FindParameter("isGrounded"), 0);
    bool hops = false;
    // The hop is looked for in the clips of all states, since no trigger is named that would lead
    // to it.
    for (const auto& s : frog->states) hops = hops || Calls(s.clip.get(), "AnimJump");
    EXPECT_TRUE(hops) << "some frog clip calls AnimJump";
}

}  // namespace
