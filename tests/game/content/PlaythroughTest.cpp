// Each recorded play-through (tests/data/playthrough/level-N.txt) played from the start screen
// to the finish flag of level N by each of the three heroes, headless and in-process, as
// `dartfall --level N --hero H --headless --input FILE` runs it. A hero whose run and jump need
// other timing plays its own recording, tests/data/playthrough/<hero>/level-N.txt, where there
// is one. The first hero's trace of level 1 is pinned by its hash, so any change to what the
// simulation does shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "harness/InputScript.h"
#include "harness/Session.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "bosses/BossManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGrounded.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "level/GameFinishFlag.h"
#include "player/Player.h"
#include "support/Paths.h"
#include "support/ShippedContent.h"
#include "ui/CharacterHolder.h"
#include "ui/MenuManager.h"
#include "waves/GroupEnemySystem.h"

namespace {

using testing_support::NumberedFile;

// What the pinned trace follows, every frame.
constexpr const char* kTraced =
    "scene,GameManager.State,Player.transform.position,Player.velocity,Player.Health,Camera.transform.position,pref:Coins,"
    "pref:Attempt";
// The finish panel opens 2.2 s after the flag; a recording gets this long after its last line.
constexpr int kFramesAfterLastInput = 15 * 60;

// The trace hashes of the pinned recordings. A change that alters the simulation changes them:
// when it is meant to, pin the hash the failure prints.
const std::map<int, std::uint64_t> kPinnedTraceHashes = {
    {1, 0xc089c23634743099ull},
};

// The shipped heroes by their menu number, named as their templates.
const char* const kHeroNames[] = {"Balanced", "Swift", "Heavy"};

// One level played by one hero.
struct Playthrough {
    NumberedFile recording;
    int hero;
    friend void PrintTo(const Playthrough& p, std::ostream* out) {
        *out << p.recording.file.filename() << " by " << kHeroNames[p.hero - 1];
    }
};

// Every level's recording for every hero: the hero's own where it has one.
std::vector<Playthrough> Playthroughs() {
    std::vector<Playthrough> out;
    for (const NumberedFile& shared : testing_support::PlaythroughFiles()) {
        for (int hero = 1; hero <= static_cast<int>(std::size(kHeroNames)); ++hero) {
            NumberedFile recording = shared;
            const std::filesystem::path own = shared.file.parent_path() / kHeroNames[hero - 1] / shared.file.filename();
            if (std::filesystem::exists(own)) recording.file = own;
            out.push_back({recording, hero});
        }
    }
    return out;
}

// 64-bit FNV-1a.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

std::string Hex(std::uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A level that ends in a story scene shows no finish panel: it is won once the win is counted.
bool EndsInAStoryScene() { return LevelMapType::Current(&LevelMapType::forceLoadScene); }

// Ends the run once the level is won and its finish panel shows, as a player would stop there;
// for a level ending in a story scene, once the win is counted, before that scene replaces this one.
class StopAtTheFinishPanel : public engine::Behaviour {
protected:
    void LateUpdate() override {
        const GameManager* game = GameManager::Instance.Get();
        const MenuManager* menu = MenuManager::Instance.Get();
        if (!game || !menu || game->State != GameManager::GameState::Finish) return;
        const bool panelShows = menu->GameFinish && menu->GameFinish->ActiveInHierarchy();
        const bool storyWinCounted = EndsInAStoryScene() && GlobalValue::LevelHighest() > GlobalValue::levelPlaying;
        if (panelShows || storyWinCounted) engine::Device::RequestQuit();
    }
};

// Notes the enemies a run meets and whether the hero beat any of them: a level with enemies is
// played by fighting them, not by running past. A boss level has a boss, or no finish flag when
// it starts (a flag's goal goes once the hero has touched it, so later frames do not tell).
class EnemyDefeatWatcher : public engine::Behaviour {
public:
    bool metEnemies = false;
    bool beatOne = false;
    bool metBoss = false;

protected:
    void LateUpdate() override {
        if (!lookedForTheFlag_ && GetWorld().FindObjectsOfType<GameFinishFlag>().empty()) metBoss = true;
        lookedForTheFlag_ = true;
        if (!GetWorld().FindObjectsOfType<BossManager>().empty()) metBoss = true;
        for (const Enemy* enemy : GetWorld().FindObjectsOfType<Enemy>()) {
            metEnemies = true;
            if (enemy->currentHealth <= 0 || enemy->isDead()) beatOne = true;
        }
        for (const EnemyGrounded* walker : GetWorld().FindObjectsOfType<EnemyGrounded>()) {
            metEnemies = true;
            if (walker->currentHealth <= 0 || walker->isDead()) beatOne = true;
        }
    }

private:
    bool lookedForTheFlag_ = false;
};

class ContentPlaythrough : public testing::TestWithParam<Playthrough> {
protected:
    // Starts the level the way the command line's --level does: the menu first, so its lasting
    // objects exist, then the gameplay scene with the level's number.
    bool LoadStart(int level, int hero) {
        if (!engine::LoadProject(world, testing_support::AssetsDir() / "scenes.json")) return false;
        CharacterHolder::StorePick(hero);  // before the menu's holder reads the pick
        world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
        if (!world.Scenes().LoadNow("MainMenu")) return false;
        world.Step(engine::kHeadlessFrameTime);
        GlobalValue::ApplyFirstRunDefaults();  // the first-run stock: no darts yet
        GlobalValue::levelPlaying = level;
        return world.Scenes().LoadNow("Playing");
    }

    engine::World world;
};

TEST_P(ContentPlaythrough, ReachesTheFinishFlagAndOpensTheFinishPanel) {
    const NumberedFile& recording = GetParam().recording;
    const int heroNumber = GetParam().hero;
    ASSERT_GE(recording.number, 1) << recording.file << ": play-throughs are named level-N.txt";
    // The level was unlocked before it was chosen, so winning it unlocks the next one.
    GlobalValue::LevelHighest(recording.number);
    // Seeded before anything loads, as the command line does, so a recording made there replays
    // the same draws here.
    engine::Random::Seed(harness::LaunchOptions{}.seed);
    ASSERT_TRUE(LoadStart(recording.number, heroNumber));
    world.CreateObject("Stop at the finish panel")->AddComponent<StopAtTheFinishPanel>();
    const auto* enemies = world.CreateObject("Enemy defeat watcher")->AddComponent<EnemyDefeatWatcher>();

    std::string error;
    const auto script = harness::LoadInputScript(recording.file.string(), error);
    ASSERT_TRUE(script) << error;
    harness::LaunchOptions options;
    options.headless = true;
    options.frames = (script->events.empty() ? 0 : script->events.back().frame) + kFramesAfterLastInput;
    options.inputPath = recording.file.string();
    options.trace = kTraced;
    std::ostringstream trace;
    auto session = harness::Session::Prepare(world, options, trace, error);
    ASSERT_TRUE(session) << error;
    const int frames = session->Run();

    const GameManager* game = GameManager::Instance.Get();
    ASSERT_NE(game, nullptr);
    const Player* hero = world.FindObjectOfType<Player>();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->ID, heroNumber) << "the level started with another hero than the one picked";
    const engine::Vec3 at = hero->GetTransform().Position();
    ASSERT_EQ(game->State, GameManager::GameState::Finish)
        << "the hero ended at (" << at.x << ", " << at.y << ") after " << GlobalValue::Attempt() << " deaths, "
        << kFramesAfterLastInput << " frames after the recording's last line";
    const MenuManager* menu = MenuManager::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->GameFinish);
    if (!EndsInAStoryScene()) {
        EXPECT_TRUE(menu->GameFinish->ActiveInHierarchy()) << "the finish panel is not showing";
    }
    EXPECT_EQ(GlobalValue::LevelHighest(), recording.number + 1) << "winning did not unlock the next level";
    EXPECT_EQ(GlobalValue::Attempt(), 0) << "the recording lost a life on the way";
    // A boss level (no finish flag) is won by the boss; the arena that starts the fight keeps the body.
    if (!enemies->metBoss) {
        for (const GroupEnemySystem* arena : world.FindObjectsOfType<GroupEnemySystem>()) {
            EXPECT_TRUE(arena->isFinishUse) << "the arena fight at x " << arena->GetTransform().Position().x << " was not won";
        }
    }
    if (enemies->metEnemies) {
        EXPECT_TRUE(enemies->beatOne) << "the level has enemies, and the run beat none of them";
    }

    if (auto pinned = kPinnedTraceHashes.find(recording.number); heroNumber == 1 && pinned != kPinnedTraceHashes.end()) {
        const std::uint64_t hash = Fnv1a(trace.str());
        EXPECT_EQ(Hex(hash), Hex(pinned->second))
            << "the play-through of level " << recording.number << " took another course (" << frames
            << " frames). If that is meant, pin the new hash " << Hex(hash)
            << " in tests/game/content/PlaythroughTest.cpp; the trace it hashes is\n  dartfall --assets assets --headless --level " << recording.number
            << " --input tests/data/playthrough/" << recording.file.filename().string() << " --frames " << frames
            << " --trace " << kTraced;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ContentPlaythrough, testing::ValuesIn(Playthroughs()),
                         [](const testing::TestParamInfo<Playthrough>& info) {
                             std::string name = info.param.recording.file.stem().string() + kHeroNames[info.param.hero - 1];
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

}  // namespace
