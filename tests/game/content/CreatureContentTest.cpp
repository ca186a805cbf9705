// The creature and arena templates as shipped: each loads, is placed and runs without complaint,
// its animator knows the names its code fires, and every sound it names is one the
// synthesizer renders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "enemies/BirdAI.h"
#include "enemies/MonsterSimpleAI.h"
#include "enemies/MonsterSnail.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "support/ShippedAssets.h"

namespace {

using Type = engine::AnimatorParameterType;

// Tests the shipped creature and wave templates in three ways. They are placed and run through the
// shared asset helper; the event names held in their components are looked up in their animator
// controllers; and their files are searched as plain text for sound names, each of which needs a
// source file. The last two tests also count what they examined, so that a check which finds
// nothing to look at fails.
class CreatureContent : public testing_support::ShippedAssets {};

TEST_F(CreatureContent, EveryTemplateIsPlacedAndRunsWithoutComplaint) {
    // The lower bounds keep an empty or moved folder from passing unnoticed.
    EXPECT_GE(PlaceEveryTemplateOf("Creatures", 30, 6, 30), 10);
    EXPECT_GE(PlaceEveryTemplateOf("Waves", 30, -20, 10), 1);
}

// A failed ASSERT here leaves only this helper; the calling test goes on to its next name.
void ExpectParameter(const engine::Animator& animator, const std::string& name, Type type) {
    // "n/a" stands for no event, so not even a controller is required.
    if (name == "n/a") return;
    auto machine = animator.controller.Get();
    ASSERT_NE(machine, nullptr) << "no animator controller";
    const int index = machine->FindParameter(name);
    ASSERT_GE(index, 0) << machine->file << " lacks \"" << name << "\"";
    EXPECT_EQ(machine->parameters[static_cast<std::size_t>(index)].type, type) << name;
}

TEST_F(CreatureContent, AnimatorsKnowTheNamesTheCreaturesFire) {
    int checked = 0;
    // Every file must load as a template, but one with none of the three components below passes
    // without being counted.
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::AssetsDir() / "resources/Creatures")) {
        const std::string path = "Creatures/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        const engine::Object* templ = engine::LoadTemplate(world, path);
        ASSERT_NE(templ, nullptr);
        if (const auto* bird = templ->GetComponent<BirdAI>()) {
            ASSERT_TRUE(bird->animator);
            ExpectParameter(*bird->animator, bird->hitEventName, Type::Trigger);
            ExpectParameter(*bird->animator, bird->deadEventName, Type::Trigger);
            ++checked;
        }
        if (const auto* simple = templ->GetComponent<MonsterSimpleAI>()) {
            ASSERT_TRUE(simple->animator);
            ExpectParameter(*simple->animator, simple->hitEventName, Type::Trigger);
            ExpectParameter(*simple->animator, simple->deadEventName, Type::Trigger);
            ++checked;
        }
        // The snail's names are written out here, and its "hit" is a bool where the other
        // creatures need a trigger.
        if (const auto* snail = templ->GetComponent<MonsterSnail>()) {
            ASSERT_TRUE(snail->anim);
            ExpectParameter(*snail->anim, "hit", Type::Bool);
            ExpectParameter(*snail->anim, "shake", Type::Trigger);
            ++checked;
        }
    }
    // An exact count: adding a creature with one of these components means raising it.
    EXPECT_EQ(checked, 4) << "gull, slime, spitter, snail";
}

TEST_F(CreatureContent, EverySoundNamedIsRendered) {
    const std::regex sound(R"re("Sound/([A-Za-z0-9_]+)")re");
    int named = 0;
    for (const char* folder : {"Creatures", "Waves"}) {
        for (const auto& entry : std::filesystem::directory_iterator(testing_support::AssetsDir() / "resources" / folder)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterators point into this string, so it needs a name that outlives the
            // loop.
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), sound), end; it != end; ++it, ++named) {
                const std::string name = (*it)[1];
                EXPECT_TRUE(std::filesystem::exists(testing_support::AssetsDir() / "audio-src/sfx" / (name + ".txt")))
                    << entry.path().filename() << " names Sound/" << name << ", which no sound source renders";
            }
        }
    }
    EXPECT_GT(named, 10);
}

}  // namespace
