// The shipped finish panel's dart-confirmed buttons: a press shows the dart, and the button's
// action runs once it has landed and gone, not before; a second press meanwhile adds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Resources.h"
#include "engine/data/TemplateLibrary.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "player/Player.h"
#include "support/GameplayScene.h"
#include "ui/DartButtonManager.h"
#include "ui/DartButtonUI.h"
#include "ui/DartChooseUiFx.h"

namespace {

// One button of the panel and what its action should lead to, starting from level 2 in play.
struct ButtonCase {
    const char* name;
    const char* path;  // below the finish panel
    int levelAfter;    // the level playing once the action ran (the restart keeps it)
    const char* sceneAfter;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// Loads the shipped menus into a small gameplay scene and presses one button for each case. Since
// an action ends in a scene load, the tests recognise it by the number of scene builds and the
// name of the active scene.
class DartConfirmedButtons : public testing_support::GameplayScene, public testing::WithParamInterface<ButtonCase> {
protected:
    // The resource root is global, so the destructor puts the usual one back for the tests that
    // follow.
    DartConfirmedButtons() { engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources"); }
    ~DartConfirmedButtons() override { engine::Resources::SetRoot("assets/resources"); }

    void Build(engine::World& w) override {
        // Build runs again whenever the gameplay scene is loaded, so a count of 2 means that the
        // level was started anew.
        ++builds;
        w.CreateObject("Hero")->AddComponent<Player>();
        w.CreateObject("Sound")->AddComponent<SoundManager>();
        w.CreateObject("Map")->AddComponent<LevelMapType>();
        w.CreateObject("GameManager")->AddComponent<GameManager>();
        if (const engine::Object* menus = engine::LoadTemplate(w, "UI/Menus")) w.Instantiate(*menus);
    }
    static engine::Object* At(engine::Object& root, const std::string& path) {
        engine::Transform* at = &root.GetTransform();
        std::istringstream names(path);
        // Goes down one child for each name, so "Card/Buttons/Next" takes three steps. A missing
        // child makes the pointer null, which ends the loop and gives a null result instead of a
        // crash.
        for (std::string name; at && std::getline(names, name, '/');) at = at->Find(name);
        return at ? &at->GetObject() : nullptr;
    }
    int Darts() { return static_cast<int>(world.FindObjectsOfType<DartChooseUiFx>().size()); }
};

TEST_P(DartConfirmedButtons, ActOnlyOnceTheirDartHasLanded) {
    const ButtonCase& c = GetParam();
    // With level 2 in play, Next should lead to 3 while Restart and Home keep 2. The highest level
    // is set to 5, so level 3 is already open.
    GlobalValue::levelPlaying = 2;
    GlobalValue::LevelHighest(5);
    Load();
    Seconds(2.1f);
    // The panel is switched on directly instead of by winning, so only the buttons are under test.
    MenuManager::Instance->GameFinish->SetActive(true);
    Frames(1);
    engine::Object* button = At(*MenuManager::Instance->GameFinish, c.path);
    ASSERT_NE(button, nullptr) << c.path;
    auto* dart = button->GetComponent<DartButtonUI>();
    ASSERT_NE(dart, nullptr) << c.path << " is not dart-confirmed";
    dart->OnClick();
    dart->OnClick();
    Frames(1);
    EXPECT_EQ(Darts(), 1) << "one dart at a time";
    Seconds(0.2f);
    // The clicks were 0.2 seconds ago and the dart is still on its way, so neither a rebuild nor a
    // change of scene may have happened.
    EXPECT_EQ(builds, 1) << "acted before the dart landed";
    EXPECT_EQ(world.Scenes().ActiveName(), "Playing");
    // Waits up to 60 frames but stops at the first sign of the action: a second build for Next and
    // Restart, or another scene name for Home.
    for (int i = 0; i < 60 && builds == 1 && world.Scenes().ActiveName() == "Playing"; ++i) Frames(1);
    EXPECT_EQ(world.Scenes().ActiveName(), c.sceneAfter);
    // Next and Restart load the scene that is already active, so its name alone would also match
    // if nothing had happened. The build count tells the difference.
    if (std::string(c.sceneAfter) == "Playing") {
        EXPECT_EQ(builds, 2) << "the level was not loaded again";
    }
    EXPECT_EQ(GlobalValue::levelPlaying, c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(FinishPanel, DartConfirmedButtons,
                         testing::Values(ButtonCase{"Next", "Card/Buttons/Next", 3, "Playing"},
                                         ButtonCase{"Restart", "Card/Buttons/Restart", 2, "Playing"},
                                         ButtonCase{"Home", "Card/Buttons/Home", 2, "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
