// The dialog panel's portrait sets, as shipped: every hero has a set, and each of its five moods
// is a picture of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "dialog/DialogPlayerImages.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"

namespace {

// Loads the shipped UI/Menus template and checks the portrait pictures it names against the files
// in the assets folder. The resource root is shared state outside the fixture, so the constructor
// points it at the shipped assets and the destructor sets it back for later tests.
class PortraitMoods : public testing::Test {
protected:
    PortraitMoods() { engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources"); }
    ~PortraitMoods() override { engine::Resources::SetRoot("assets/resources"); }
    engine::World world;
};

TEST_F(PortraitMoods, EachHeroHasFiveDistinctMoodPictures) {
    const engine::Object* menus = engine::LoadTemplate(world, "UI/Menus");
    ASSERT_NE(menus, nullptr);
    const auto sets = const_cast<engine::Object*>(menus)->GetComponentsInChildren<DialogPlayerImages>(true);
    ASSERT_EQ(sets.size(), 1u);
    for (int hero = 1; hero <= 3; ++hero) {
        SCOPED_TRACE("hero " + std::to_string(hero));
        const PlayerImage* set = sets[0]->GetListImage(hero);
        ASSERT_NE(set, nullptr);
        std::set<std::string> pictures;
        for (const auto* mood : {&set->Normal, &set->Cry, &set->Sad, &set->Smile, &set->Angry}) {
            // Mood paths carry no extension, so .svg is added to find the file.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources" / (mood->path + ".svg")))
                << mood->path << " has no picture";
            pictures.insert(mood->path);
        }
        // The set keeps one copy of each path, so fewer than five means that two moods name the
        // same file; the pictures' contents are not compared.
        EXPECT_EQ(pictures.size(), 5u) << "two moods share one picture";
    }
}

}  // namespace
