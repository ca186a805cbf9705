// Each shipped level played from the start screen to the finish flag by its recorded input,
// headless and in-process, as `dartfall --level N --headless --input FILE` runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/Device.h"
#include "engine/FrameLoop.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Session.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/render/Sprite.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "player/Player.h"
#include "ui/MenuManager.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;
const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data/playthrough";

struct Playthrough {
    const char* name;
    int level;   // -1: the practice map, the gameplay scene started on its own
    int frames;  // the recording's length plus a little over the 2.2 s before the finish panel
};

std::ostream& operator<<(std::ostream& out, const Playthrough& p) { return out << p.name; }

class ContentPlaythrough : public testing::TestWithParam<Playthrough> {
protected:
    ContentPlaythrough() {
        engine::Device::Reset();
        engine::Prefs::SetStore(nullptr);
        engine::Art::Clear();
    }
    ~ContentPlaythrough() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
        engine::Prefs::SetStore(nullptr);
        engine::Device::Reset();
        GlobalValue::levelPlaying = -1;
    }

    // Starts the level the way the command line's --level does: the menu first, so its lasting
    // objects exist, then the gameplay scene with the level's number.
    bool LoadStart(const Playthrough& p) {
        if (!engine::LoadProject(world, kAssets / "scenes.json")) return false;
        engine::Resources::SetRoot(kAssets / "resources");
        world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
        if (p.level < 0) return world.Scenes().LoadNow("Playing");
        if (!world.Scenes().LoadNow("MainMenu")) return false;
        world.Step(engine::kHeadlessFrameTime);
        GlobalValue::levelPlaying = p.level;
        return world.Scenes().LoadNow("Playing");
    }

    engine::World world;
};

TEST_P(ContentPlaythrough, ReachesTheFinishFlagAndOpensTheFinishPanel) {
    const Playthrough& p = GetParam();
    // The level was unlocked before it was chosen, so winning it unlocks the next one.
    if (p.level > 0) GlobalValue::LevelHighest(p.level);
    ASSERT_TRUE(LoadStart(p));

    engine::LaunchOptions options;
    options.headless = true;
    options.frames = p.frames;
    options.inputPath = (kScripts / (std::string(p.name) + ".txt")).string();
    engine::Random::Seed(options.seed);
    std::ostringstream trace;
    std::string error;
    auto session = engine::Session::Prepare(world, options, trace, error);
    ASSERT_TRUE(session) << error;
    session->Run();

    const GameManager* game = GameManager::Instance.Get();
    ASSERT_NE(game, nullptr);
    const Player* hero = world.FindObjectOfType<Player>();
    ASSERT_NE(hero, nullptr);
    const engine::Vec3 at = hero->GetTransform().Position();
    EXPECT_EQ(game->State, GameManager::GameState::Finish)
        << "the hero ended at (" << at.x << ", " << at.y << ") after " << GlobalValue::Attempt() << " deaths";
    const MenuManager* menu = MenuManager::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->GameFinish);
    EXPECT_TRUE(menu->GameFinish->ActiveInHierarchy()) << "the finish panel is not showing";
    if (p.level > 0) {
        EXPECT_EQ(GlobalValue::LevelHighest(), p.level + 1) << "winning did not unlock the next level";
    }
    EXPECT_EQ(GlobalValue::Attempt(), 0) << "the recording lost a life on the way";
}

INSTANTIATE_TEST_SUITE_P(Content, ContentPlaythrough,
                         testing::Values(Playthrough{"level-1", 1, 2580}, Playthrough{"level-2", 2, 4140},
                                         Playthrough{"level-3", 3, 3990}, Playthrough{"level-4", 4, 1250}),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
