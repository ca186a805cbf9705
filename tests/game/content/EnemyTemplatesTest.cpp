// The enemy templates as shipped: each loads and runs a few frames without complaint, its animator
// knows every parameter the grounded enemy's code sets, and the clip its attack trigger starts
// calls the attack back at the frame it lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "enemies/EnemyTypes.h"
#include "enemies/SmartEnemyGrounded.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Sprite.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;
using Type = engine::AnimatorParameterType;

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

// What the grounded enemy sets on its animator.
const std::vector<std::pair<std::string, Type>> kParametersTheCodeSets = {
    {"speed", Type::Float},          {"isRunning", Type::Bool},     {"parachute", Type::Bool},
    {"eating", Type::Bool},          {"spawn", Type::Trigger},      {"rushIntoPlayer", Type::Trigger},
    {"shoot", Type::Trigger},        {"melee", Type::Trigger},      {"throw", Type::Trigger},
    {"callMinion", Type::Trigger},   {"hit", Type::Trigger},        {"die", Type::Trigger},
};

// The trigger each attack fires, and the call its clip must make for the attack to happen.
struct AttackClip {
    ATTACKTYPE attack;
    const char* trigger;
    // Compared as an exact string with the method names in the clip's events, so both spellings
    // must stay the same.
    const char* method;
};
// Melee has two rows because its clip must make both calls. Each row is checked separately, so a
// clip with only the start call fails on the second row.
const AttackClip kAttackClips[] = {
    {ATTACKTYPE::MELEE, "melee", "AnimMeleeAttackStart"},
    {ATTACKTYPE::MELEE, "melee", "AnimMeleeAttackEnd"},
    {ATTACKTYPE::RANGE, "shoot", "AnimShoot"},
    {ATTACKTYPE::THROW, "throw", "AnimThrow"},
    {ATTACKTYPE::CALLMINION, "callMinion", "AnimCallMinion"},
};

class EnemyTemplates : public testing_support::ShippedAssets {
protected:
    // Gives paths in the form LoadTemplate takes, relative to the resources folder and without the
    // extension: a file Archer.json becomes "Enemies/Archer". Directory order is unspecified, so
    // the sort keeps runs and traces in the same order everywhere.
    static std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(kAssets / "resources/Enemies"))
            if (entry.path().extension() == ".json") out.push_back("Enemies/" + entry.path().stem().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(EnemyTemplates, EachLoadsAndRunsWithoutComplaint) {
    const std::vector<std::string> paths = Paths();
    // Without a minimum count, an empty folder would skip the loop and pass.
    EXPECT_GE(paths.size(), 6u);
    float x = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A new capture for each template, opened before loading so that messages from the load
        // count too. Earlier enemies are not removed and keep stepping in the same world.
        LogCapture log;
        const engine::Object* templ = engine::LoadTemplate(world, path);
        ASSERT_NE(templ, nullptr);
        // Swimmers must start in water; the others do not mind it.
        world.Instantiate(*engine::LoadTemplate(world, "LevelMap/WaterPool"), engine::Vec3{x += 40, 1.5f, 0}, engine::Quat{});
        // The pool's line has already moved x, so enemy and pool share it: the first pair stands
        // at 40, the second at 80, well apart from each other.
        world.Instantiate(*templ, engine::Vec3{x, 0, 0}, engine::Quat{});
        for (int frame = 0; frame < 30; ++frame) world.Step(1 / 60.0f);
        EXPECT_EQ(Problems(log), "");
    }
}

TEST_F(EnemyTemplates, TheAnimatorKnowsWhatTheCodeSetsAndTheAttackClipsCallBack) {
    for (const std::string& path : Paths()) {
        SCOPED_TRACE(path);
        const engine::Object* templ = engine::LoadTemplate(world, path);
        ASSERT_NE(templ, nullptr);
        const auto* enemy = templ->GetComponent<SmartEnemyGrounded>();
        // Every template in the folder must carry this component on its root object; another kind
        // of template placed there fails here.
        ASSERT_NE(enemy, nullptr);
        const auto* animator = templ->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << "no animator";
        auto machine = animator->controller.Get();
        ASSERT_NE(machine, nullptr) << "no animator controller";
        for (const auto& [name, type] : kParametersTheCodeSets) {
            const int index = machine->FindParameter(name);
            // A missing name gives a negative index, which must stop the test before it is used as
            // a subscript below.
            ASSERT_GE(index, 0) << machine->file << " lacks \"" << name << "\"";
            EXPECT_EQ(machine->parameters[static_cast<std::size_t>(index)].type, type) << name;
        }
        for (const AttackClip& attack : kAttackClips) {
            // An enemy answers only for its own attack: a RANGE one is checked for "shoot" alone.
            // An attack type without a row gets no clip check.
            if (attack.attack != enemy->attackType) continue;
            const int trigger = machine->FindParameter(attack.trigger);
            // Looks only at transitions out of the any state and takes the first with a condition
            // on this trigger. The parameter loop above has already proved that the trigger
            // exists, so its index is a real one.
            const auto leads = std::find_if(machine->anyState.begin(), machine->anyState.end(), [&](const auto& t) {
                return std::any_of(t.conditions.begin(), t.conditions.end(),
                                   [&](const auto& c) { return c.parameter == trigger; });
            });
            ASSERT_NE(leads, machine->anyState.end()) << "no state starts on \"" << attack.trigger << "\"";
            const auto& clip = machine->states[static_cast<std::size_t>(leads->destination)].clip;
            ASSERT_NE(clip, nullptr);
            // One matching event anywhere in the clip is enough; its time is not compared.
            EXPECT_TRUE(std::any_of(clip->events.begin(), clip->events.end(),
                                    [&](const engine::ClipEvent& e) { return e.method == attack.method; }))
                << "the \"" << attack.trigger << "\" clip never calls " << attack.method;
        }
    }
}

}  // namespace
