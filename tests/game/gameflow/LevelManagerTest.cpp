// Level maps by resource path, the test map, a hand-placed map, and a level whose map is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelManager.h"
#include "gameflow/LevelMapType.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/MenuManager.h"

namespace {

// Writes maps into a temporary resources folder, adds a LevelManager and looks at what it put into
// the world. The manager picks its map as it wakes, so files, placed maps and the DefaultValue
// object must be in place before it is added. A DefaultValue stands for a game entered from the
// main menu, which makes the manager use GlobalValue::levelPlaying. The loaded map's settings are
// then read through LevelMapType::Instance, or through Current, which also answers when there is
// no map. This map's type and position differ from the defaults, so the tests can tell whether it
// was used.
const char* kBossMap = R"({"transform": {"position": [5, 5]},
    "components": [{"type": "LevelMapType", "fields": {"levelType": "BossFight", "playerNoLimitLife": true}}]})";

// Members are destroyed in reverse order, so the world goes first, while the log capture and the
// folder still exist.
class LevelManagerLoading : public testing::Test {
protected:
    LevelManagerLoading() {
        engine::Prefs::SetStore(nullptr);
        engine::Resources::SetRoot(folder.Path());
        GlobalValue::levelPlaying = 12;
    }
    // The resources root is shared by the whole process, so it is set back and does not stay on
    // this test's folder.
    ~LevelManagerLoading() override { engine::Resources::SetRoot("assets/resources"); }

    // Call this before AddLevelManager, which makes its choice right away.
    void EnteredFromMainMenu() { world.CreateObject("Defaults")->AddComponent<DefaultValue>(); }
    LevelManager& AddLevelManager() { return *world.CreateObject("LevelManager")->AddComponent<LevelManager>(); }

    testing_support::TempDir folder;
    testing_support::LogCapture log;
    engine::World world;
};

// The path is built from the number without a range check, so -1 gives a path as well.
TEST(LevelManagerPath, IsTheFolderAndTheLevelNumber) {
    struct Case {
        int level;
        const char* path;
    };
    for (Case c : {Case{7, "LevelMap/Final Level/Level Map 7"}, Case{12, "LevelMap/Final Level/Level Map 12"},
                   Case{-1, "LevelMap/Final Level/Level Map -1"}})
        EXPECT_EQ(LevelManager::LevelMapPath(c.level), c.path);
}

TEST_F(LevelManagerLoading, LoadsTheChosenLevelsMapAtTheOrigin) {
    folder.Write("LevelMap/Final Level/Level Map 12.json", kBossMap);
    // A map for level 1 lies beside the chosen one, to show that the number decides and not the
    // first file found.
    folder.Write("LevelMap/Final Level/Level Map 1.json", "{}");
    EnteredFromMainMenu();
    AddLevelManager();
    engine::Object* map = world.Find("Level Map 12");
    ASSERT_NE(map, nullptr) << (log.entries.empty() ? "" : log.entries.back().message);
    // The file places its root at (5, 5), so a position of zero means the manager moved the map to
    // the origin.
    EXPECT_EQ(map->GetTransform().Position(), (engine::Vec3{}));
    EXPECT_EQ(world.Find("Level Map 1"), nullptr);
    ASSERT_TRUE(LevelMapType::Instance);
    EXPECT_EQ(LevelMapType::Instance->levelType, LEVELTYPE::BossFight);
    EXPECT_EQ(LevelMapType::Current(&LevelMapType::playerNoLimitLife), true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Without a DefaultValue the manager copies testLevelMap, although level 12 is chosen and its file
// exists. The type tells the two apart: Normal here, BossFight in the file.
TEST_F(LevelManagerLoading, StartedAloneUsesTheTestMap) {
    folder.Write("LevelMap/Final Level/Level Map 12.json", kBossMap);
    engine::Object* testMap = world.CreateTemplate("Test Map");
    testMap->AddComponent<LevelMapType>();
    engine::Object* managerObject = world.CreateObject("LevelManager");
    // testLevelMap is read on waking, so the object stays inactive until the field is set.
    managerObject->SetActive(false);
    managerObject->AddComponent<LevelManager>()->testLevelMap = testMap;
    managerObject->SetActive(true);
    EXPECT_NE(world.Find("Test Map"), nullptr);
    EXPECT_EQ(world.Find("Level Map 12"), nullptr);
    EXPECT_EQ(LevelMapType::Instance->levelType, LEVELTYPE::Normal);
}

TEST_F(LevelManagerLoading, HandPlacedMapSuppressesLoading) {
    folder.Write("LevelMap/Final Level/Level Map 12.json", kBossMap);
    world.CreateObject("Placed Map")->AddComponent<LevelMapType>();
    EnteredFromMainMenu();
    AddLevelManager();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Notice: There are a Level on this scene!"));
    EXPECT_EQ(world.Find("Level Map 12"), nullptr);
}

TEST_F(LevelManagerLoading, MissingMapIsReportedAndTheLevelRunsOn) {
    EnteredFromMainMenu();
    engine::Object* menuObject = world.CreateObject("Menu");
    // The menu's panels are assigned while it is inactive, so that they are there when it wakes.
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<MenuManager>();
    menu->GUI = world.CreateObject("GUI", &menuObject->GetTransform());
    menu->GamePause = world.CreateObject("GamePause", &menuObject->GetTransform());
    menu->GameFinish = world.CreateObject("GameFinish", &menuObject->GetTransform());
    menu->GamePause->SetActive(false);
    menu->GameFinish->SetActive(false);
    menuObject->SetActive(true);
    AddLevelManager();
    auto* game = world.CreateObject("GameManager")->AddComponent<GameManager>();

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"LevelMap/Final Level/Level Map 12\""));
    EXPECT_FALSE(LevelMapType::Instance);
    // With no Instance, Current returns the default of the field it is asked for, so callers need
    // no null check of their own.
    EXPECT_EQ(LevelMapType::Current(&LevelMapType::levelType), LEVELTYPE::Normal);
    EXPECT_EQ(LevelMapType::Current(&LevelMapType::controllerType), CONTROLLER::PLATFORM);
    EXPECT_FALSE(LevelMapType::Current(&LevelMapType::playerNoLimitLife));
    EXPECT_EQ(LevelMapType::Current(&LevelMapType::sceneName), "story end game");

    world.Step(1 / 60.0f);
    // Pause is a toggle: the first call stops the clock at 0, and the second returns it to 1.
    menu->Pause();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    menu->Pause();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // The highest level equals the one being played, so finishing level 12 can raise it to 13.
    GlobalValue::LevelHighest(12);
    game->StartGame();
    game->GameFinish(0);
    // The finish panel does not open at once. These steps give it 150 / 60 = 2.5 seconds of game
    // time.
    for (int i = 0; i < 150; ++i) world.Step(1 / 60.0f);
    EXPECT_TRUE(menu->GameFinish->ActiveSelf()) << "a level without a map ends on the finish panel";
    EXPECT_EQ(GlobalValue::LevelHighest(), 13);
}

}  // namespace
