// The listing of where each component class is used: the committed page is what the game
// prints today, and every class is placed in some shipped scene, level map or template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "level/ComponentUsage.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The classes the game's own sources register: this binary registers stand-ins of its own,
// which the game (and so the committed page) never sees.
std::set<std::string> GameClasses() {
    static const std::regex registration(R"(ENGINE_CLASS\(([A-Za-z_][A-Za-z0-9_:]*),)");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testing_support::SourceDir() / "game")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), registration), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// The listing as the game makes it: the game's classes only.
ComponentUsage GameUsage(ComponentUsage usage) {
    const std::set<std::string> game = GameClasses();
    std::erase_if(usage.placesByClass, [&](const auto& entry) { return !game.contains(entry.first); });
    std::erase_if(usage.placedSubclasses, [&](const auto& entry) { return !game.contains(entry.first); });
    return usage;
}

class ComponentUsageListing : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::LoadProject(world, testing_support::AssetsDir() / "scenes.json"));
        usage = GameUsage(ListComponentUsage(world, testing_support::AssetsDir() / "scenes"));
    }
    void TearDown() override { engine::Resources::SetRoot("assets/resources"); }

    testing_support::LogCapture log;
    engine::World world;
    ComponentUsage usage;
};

TEST_F(ComponentUsageListing, TheCommittedPageIsUpToDate) {
    const std::filesystem::path page = testing_support::SourceDir() / "docs" / "component-usage.md";
    EXPECT_EQ(ReadFile(page), FormatComponentUsage(usage))
        << page << " is out of date: regenerate it with `build/release/app/dartfall --list-components > "
                   "docs/component-usage.md`";
}

TEST_F(ComponentUsageListing, EveryClassIsPlacedSomewhere) {
    for (const std::string& name : UnusedClasses(usage))
        ADD_FAILURE() << name << " is used by no shipped scene, level map or template";
}

}  // namespace
