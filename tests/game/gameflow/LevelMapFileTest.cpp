// Playing a map file directly: the file's resource path, the map that replaces the level's,
// F5 reading it from disk again, and the parts a playable map must have.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Time.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/input/InputSystem.h"
#include "gameflow/LevelManager.h"
#include "gameflow/LevelMapType.h"
#include "level/GameFinishFlag.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;

// Follows a map file from its path on disk into the running game. MapPathOfFile turns the file
// into a resource path, mapOverride makes a waking LevelManager load that path in place of the
// level's map, and ReportMissingParts warns about what the map lacks. With reloadKeyEnabled set,
// F5 makes the next template load read the file again. The override and the key switch are static,
// so the destructor clears both, or later LevelManagers would still load this map.
class LevelMapFile : public testing::Test {
protected:
    LevelMapFile() {
        engine::Prefs::SetStore(nullptr);
        engine::Resources::SetRoot(folder.Path());
    }
    ~LevelMapFile() override {
        LevelManager::mapOverride.clear();
        LevelManager::reloadKeyEnabled = false;
        engine::Resources::SetRoot("assets/resources");
    }

    // A map template with its settings object and one marker child named `marker`.
    static std::string Map(const std::string& marker) {
        // The marker is pasted into the JSON as it is, so it must not hold quotes or backslashes.
        // The map has no finish flag, which is why loading it logs a warning.
        return R"({"components": [{"type": "LevelMapType"}], "children": [{"name": ")" + marker + R"("}]})";
    }
    // The event is queued and then a step is run, because the input system handles it during the
    // step. The key code is cast straight to an SDL scancode, so the two must share their numbers.
    void PressF5() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(engine::KeyCode::F5);
        world.GetSystem<engine::InputSystem>().QueueEvent(e);
        world.Step(engine::kHeadlessFrameTime);
    }

    testing_support::TempDir folder;
    // A second folder beside the resources root, for a file that exists but cannot be named by a
    // resource path.
    testing_support::TempDir elsewhere;
    testing_support::LogCapture log;
    engine::World world;
};

// The path is relative to the root and loses its extension, and ".." is resolved first, so
// "LevelMap/../Top.json" becomes "Top". Refused files return no value and log the reason.
TEST_F(LevelMapFile, IsNamedByItsResourcePathOrRefusedWithTheReason) {
    folder.Write("LevelMap/My Map.tmj", "{}");
    folder.Write("Top.json", "{}");
    folder.Write("LevelMap/notes.txt", "");
    elsewhere.Write("Outside.tmj", "{}");
    struct Case {
        std::filesystem::path file;
        std::optional<std::string> path;
        const char* error;
    };
    const Case cases[] = {
        {folder.Path() / "LevelMap/My Map.tmj", "LevelMap/My Map", ""},
        {folder.Path() / "LevelMap/../Top.json", "Top", ""},
        {elsewhere.Path() / "Outside.tmj", std::nullopt, "is outside the resources folder"},
        {folder.Path() / "LevelMap/Gone.tmj", std::nullopt, "no map file"},
        {folder.Path() / "LevelMap/notes.txt", std::nullopt, "is neither a Tiled map saved as JSON (.tmj) nor a template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // Errors from the case before would otherwise count against this one.
        log.entries.clear();
        EXPECT_EQ(LevelManager::MapPathOfFile(c.file), c.path);
        if (*c.error) EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        else EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// The option and its value are both removed, and the other arguments keep their order. A missing
// option and a missing value both return nothing, so the caller needs the error text to tell them
// apart.
TEST_F(LevelMapFile, TheOptionIsTakenOutOfTheCommandLine) {
    std::string error;
    std::vector<std::string> args{"--headless", "--map", "LevelMap/A.tmj", "--frames", "2"};
    EXPECT_EQ(LevelManager::TakeMapOption(args, error), "LevelMap/A.tmj");
    EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--frames", "2"}));
    EXPECT_EQ(error, "");
    std::vector<std::string> none{"--headless"};
    EXPECT_EQ(LevelManager::TakeMapOption(none, error), std::nullopt);
    std::vector<std::string> missing{"--map"};
    EXPECT_EQ(LevelManager::TakeMapOption(missing, error), std::nullopt);
    EXPECT_EQ(error, "--map needs a map file");
}

// The marker child shows which version of the file was read. After the edit the template still
// holds "First", since a loaded template is kept, and F5 makes it read "Second". The checks after
// the edit look at the template and not at the map already in the scene.
TEST_F(LevelMapFile, ReplacesTheLevelsMapAndF5ReadsItFromDiskAgain) {
    folder.Write("Maps/Mine.json", Map("First"));
    LevelManager::mapOverride = "Maps/Mine";
    LevelManager::reloadKeyEnabled = true;
    world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    ASSERT_NE(world.Find("Mine"), nullptr) << (log.entries.empty() ? "" : log.entries.back().message);
    EXPECT_NE(world.Find("Mine")->GetTransform().Find("First"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Maps/Mine: the map has no finish flag"));

    folder.Write("Maps/Mine.json", Map("Second"));
    world.Step(engine::kHeadlessFrameTime);
    EXPECT_NE(engine::LoadTemplate(world, "Maps/Mine")->GetTransform().Find("First"), nullptr) << "read again without F5";
    PressF5();
    const engine::Object* map = engine::LoadTemplate(world, "Maps/Mine");
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->GetTransform().Find("Second"), nullptr) << "F5 did not read the edited map";
}

// reloadKeyEnabled is left off here, so the same key press keeps the old template.
TEST_F(LevelMapFile, F5DoesNothingInHeadlessRuns) {
    folder.Write("Maps/Mine.json", Map("First"));
    LevelManager::mapOverride = "Maps/Mine";
    world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    folder.Write("Maps/Mine.json", Map("Second"));
    PressF5();
    EXPECT_NE(engine::LoadTemplate(world, "Maps/Mine")->GetTransform().Find("First"), nullptr);
}

// Each missing part adds one warning, so a map with neither gives two. The flag sits on a child,
// so the search must go below the map's root.
TEST_F(LevelMapFile, AMapWithoutItsSettingsOrFinishIsReported) {
    struct Case {
        bool settings, finish;
        size_t warnings;
    };
    for (Case c : {Case{true, true, 0}, Case{false, true, 1}, Case{true, false, 1}, Case{false, false, 2}}) {
        log.entries.clear();
        engine::Object* map = world.CreateObject("Map");
        if (c.settings) map->AddComponent<LevelMapType>();
        if (c.finish) world.CreateObject("Flag", &map->GetTransform())->AddComponent<GameFinishFlag>();
        LevelManager::ReportMissingParts(*map, "LevelMap/Mine");
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.settings << c.finish;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "LevelMap/Mine: the map has no LevelMapType"), !c.settings);
        world.Destroy(map);
        // The step lets the destruction finish before the next case builds its own map.
        world.Step(engine::kHeadlessFrameTime);
    }
}

}  // namespace
