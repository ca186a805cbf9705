// The menu manager: start sequence, sound switches, pause, scene changes, loading label, finish.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/GameMode.h"
#include "support/GameplayScene.h"
#include "ui/BlackScreenUI.h"

namespace {

using testing_support::GameplayScene;
using State = GameManager::GameState;

// Drives the menu manager through hand-made scenes. Fixtures extend GameplayScene::Build with the
// parts they need, Load builds the scene, and a call such as Pause or RestartGame is followed by
// simulated frames before the outcome is read. Values used at scene start are set before Load,
// while changes to scene objects come after it. Scene changes take several frames, so they are
// followed through the build count, the active scene's name and the recorded loading labels. The
// controller made here has one state and no transitions, which lets the start tests read its
// "play" trigger back with GetBool.
std::shared_ptr<engine::AnimatorController> StartScreenController() {
    return engine::AnimatorController::FromJson(
        engine::Json::parse(R"({"parameters": {"play": "trigger"}, "states": [{"name": "Shown"}]})"), "start.json");
}

struct StartCase {
    const char* name;
    bool hideGUI;
    // Lets GoogleTest print the case by name when a test fails instead of dumping its bytes.
    friend std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }
};

class MenuManagerStart : public GameplayScene, public testing::WithParamInterface<StartCase> {
protected:
    // Build reads this flag during Load, so setting it in the constructor is early enough.
    MenuManagerStart() { withStartScreen = true; }
    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        // Startmenu is created by the base Build, which therefore has to run first.
        anim = menu->Startmenu->AddComponent<engine::Animator>();
        anim->SetController(StartScreenController());
    }
    engine::Animator* anim = nullptr;
};

TEST_P(MenuManagerStart, StartScreenStaysOneAndAHalfSecondsThenPlayStartsHalfASecondLater) {
    Load();
    // Set after Load but well before 2 s, when the manager decides whether to show the HUD.
    Game().hideGUI = GetParam().hideGUI;
    EXPECT_TRUE(Up(menu->Startmenu));
    EXPECT_FALSE(Up(menu->GUI)) << "the HUD waits for the start screen";
    // The running times are 1.45 s (no trigger yet), 1.55 s (triggered, panel still up), 1.95 s
    // (still in the Menu state) and 2.05 s (playing). Each limit is thus bracketed by 0.05 s on
    // both sides.
    Seconds(1.45f);
    EXPECT_FALSE(anim->GetBool("play"));
    Seconds(0.1f);
    EXPECT_TRUE(anim->GetBool("play"));
    EXPECT_TRUE(Up(menu->Startmenu));
    EXPECT_EQ(Game().State, State::Menu);
    Seconds(0.4f);
    EXPECT_EQ(Game().State, State::Menu);
    Seconds(0.1f);
    EXPECT_FALSE(Up(menu->Startmenu));
    // Hiding the HUD must not hold up the game: play starts in both cases and just the panel
    // differs.
    EXPECT_EQ(Up(menu->GUI), !GetParam().hideGUI);
    EXPECT_EQ(Game().State, State::Playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuManagerStart,
                         testing::Values(StartCase{"WithHud", false}, StartCase{"HudHidden", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class MenuManagerStartScreen : public GameplayScene {
protected:
    MenuManagerStartScreen() { withStartScreen = true; }
};

TEST_F(MenuManagerStartScreen, PauseHoldsTheStartScreen) {
    Load();
    // The start screen waits in scaled time, so 5 s of frames at scale 0, far more than the usual
    // 2 s, must not move it on.
    engine::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_TRUE(Up(menu->Startmenu));
    EXPECT_EQ(Game().State, State::Menu);
}

struct SwitchCase {
    const char* name;
    bool sound, music;
    friend std::ostream& operator<<(std::ostream& out, const SwitchCase& c) { return out << c.name; }
};

class MenuManagerSound : public GameplayScene, public testing::WithParamInterface<SwitchCase> {
protected:
    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        menu->soundImage = w.CreateObject("SoundButton")->AddComponent<engine::Image>();
        menu->musicImage = w.CreateObject("MusicButton")->AddComponent<engine::Image>();
        // The four paths differ, so comparing paths is enough to tell which sprite was put on a
        // button.
        menu->soundImageOn = engine::Asset<engine::Sprite>("Ui/SoundOn");
        menu->soundImageOff = engine::Asset<engine::Sprite>("Ui/SoundOff");
        menu->musicImageOn = engine::Asset<engine::Sprite>("Ui/MusicOn");
        menu->musicImageOff = engine::Asset<engine::Sprite>("Ui/MusicOff");
    }
    // Sound is checked twice, as the effects volume and as the audio system's master volume. Music
    // is compared with 0 only, because its level when on is a setting and not 1. With sound off
    // and music on, the music volume thus stays above 0 while the master volume silences it.
    void ExpectSwitches(bool sound, bool music) {
        EXPECT_EQ(menu->soundImage->sprite.path, sound ? "Ui/SoundOn" : "Ui/SoundOff");
        EXPECT_EQ(menu->musicImage->sprite.path, music ? "Ui/MusicOn" : "Ui/MusicOff");
        EXPECT_EQ(SoundManager::SoundVolume(), sound ? 1 : 0);
        EXPECT_EQ(world.GetSystem<engine::AudioSystem>().MasterVolume(), sound ? 1 : 0)
            << "sound off silences the music too";
        EXPECT_EQ(SoundManager::MusicVolume() > 0, music);
    }
};

TEST_P(MenuManagerSound, SwitchesAtSceneStartSilenceTheirSources) {
    // The saved switches, as the main menu left them.
    GlobalValue::isSound = GetParam().sound;
    GlobalValue::isMusic = GetParam().music;
    // The static switches and the stored ones are set to the same values, so the scene starts from
    // one consistent state whichever it reads.
    engine::Prefs::SetInt("SoundOn", GetParam().sound ? 1 : 0);
    engine::Prefs::SetInt("MusicOn", GetParam().music ? 1 : 0);
    Load();
    ExpectSwitches(GetParam().sound, GetParam().music);
}

TEST_P(MenuManagerSound, TogglesFlipSaveAndSwapTheirImages) {
    GlobalValue::isSound = GetParam().sound;
    GlobalValue::isMusic = GetParam().music;
    Load();
    menu->TurnSound();
    menu->TurnMusic();
    ExpectSwitches(!GetParam().sound, !GetParam().music);
    // The fallback of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("SoundOn", -1), GetParam().sound ? 0 : 1);
    EXPECT_EQ(engine::Prefs::GetInt("MusicOn", -1), GetParam().music ? 0 : 1);
    // Music that was off at the start is on now, and must have come up at the manager's in-game
    // volume and not just at some level above 0.
    if (!GetParam().music) {
        EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), SoundManager::Instance->musicsGameVolume);
    }
    // A second toggle has to bring back the starting state, including the volume of a source that
    // began silent.
    menu->TurnSound();
    menu->TurnMusic();
    ExpectSwitches(GetParam().sound, GetParam().music);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuManagerSound,
                         testing::Values(SwitchCase{"BothOn", true, true}, SwitchCase{"SoundOff", false, true},
                                         SwitchCase{"MusicOff", true, false}, SwitchCase{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class MenuManagerPause : public GameplayScene {};

TEST_F(MenuManagerPause, PausingTwiceReturnsToTheFormerState) {
    // Each pass loads a fresh scene, and the HUD-hidden pass follows a complete pause and resume,
    // so nothing may be left over from that one.
    for (bool hideGUI : {false, true}) {
        SCOPED_TRACE(hideGUI ? "HUD hidden" : "HUD shown");
        Load();
        Game().hideGUI = hideGUI;
        // The flag is set after the scene has started, so the panel is brought into line with it
        // by hand.
        menu->GUI->SetActive(!hideGUI);
        Game().StartGame();
        menu->Pause();
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_TRUE(Up(menu->GamePause));
        EXPECT_FALSE(Up(menu->GUI));
        EXPECT_TRUE(SoundManager::Instance->musicAudio->mute);
        // Frames still run at time scale 0; they give the game manager the chance to change its
        // state, which it must not do.
        Frames(3);
        EXPECT_EQ(Game().State, State::Playing) << "pausing is not a flow state";
        menu->Pause();
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_FALSE(Up(menu->GamePause));
        // Resuming must not simply switch the HUD on: if it was hidden before the pause it stays
        // hidden.
        EXPECT_EQ(Up(menu->GUI), !hideGUI);
        EXPECT_FALSE(SoundManager::Instance->musicAudio->mute);
    }
}

TEST_F(MenuManagerPause, TurnGuiKeepsAHiddenHudHidden) {
    Load();
    menu->Controller = world.CreateObject("Controller");
    menu->TurnController(false);
    EXPECT_FALSE(Up(menu->Controller));
    menu->TurnGUI(false);
    EXPECT_FALSE(Up(menu->GUI));
    // The flag overrides TurnGUI(true) at the moment of the call and the request is not kept;
    // after the flag is cleared a new call is needed to show the HUD.
    Game().hideGUI = true;
    menu->TurnGUI(true);
    EXPECT_FALSE(Up(menu->GUI));
    Game().hideGUI = false;
    menu->TurnGUI(true);
    EXPECT_TRUE(Up(menu->GUI));
}

struct HomeCase {
    const char* name;
    bool finished;
    bool map;
    bool noLimit;
    // Lives left out of the 3 that each case starts with.
    int livesAfter;
    friend std::ostream& operator<<(std::ostream& out, const HomeCase& c) { return out << c.name; }
};

class MenuManagerHome : public GameplayScene, public testing::WithParamInterface<HomeCase> {};

TEST_P(MenuManagerHome, LeavingAnUnfinishedLevelCostsALife) {
    const HomeCase& c = GetParam();
    withMap = c.map;
    GlobalValue::SaveLives(3);
    Load();
    // `map` is null in the case without a level map.
    if (map) map->playerNoLimitLife = c.noLimit;
    Game().StartGame();
    if (c.finished) Game().GameFinish(0);
    engine::Time::SetTimeScale(0);  // from the pause panel
    menu->HomeScene();
    EXPECT_EQ(GlobalValue::SaveLives(), c.livesAfter);
    // Leaving from the pause panel has to restore the time scale, or the next scene would start
    // frozen.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Up(menu->Loading));
    EXPECT_TRUE(MenuManager::isBackFromLevel);
    // The switch does not happen inside HomeScene; a few frames are needed before the main menu is
    // the active scene.
    Frames(6);
    EXPECT_EQ(world.Scenes().ActiveName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuManagerHome,
                         testing::Values(HomeCase{"RunningLevel", false, true, false, 2},
                                         HomeCase{"FinishedLevel", true, true, false, 3},
                                         HomeCase{"NoLifeLimit", false, true, true, 3},
                                         HomeCase{"NoLevelMap", false, false, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Notes the loading label after every update of the frame, before a scene switch ends it.
class LabelRecorder : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    // Points to a list owned by the fixture, because the recorder itself goes away with its scene.
    std::vector<std::string>* seen = nullptr;

protected:
    void LateUpdate() override {
        // The label is a child of the loading panel, so checking the whole hierarchy skips frames
        // in which that panel is hidden.
        if (label && seen && label->GetObject().ActiveInHierarchy()) seen->push_back(label->text);
    }
};

class MenuManagerLoading : public GameplayScene {
protected:
    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        engine::Object* loading = menu->Loading.Get();
        auto* label = w.CreateObject("Percent", &loading->GetTransform())->AddComponent<engine::Text>();
        menu->progressText = label;
        // The recorder is a separate object outside the loading panel, so hiding the panel does
        // not switch it off.
        auto* recorder = w.CreateObject("Recorder")->AddComponent<LabelRecorder>();
        recorder->label = label;
        recorder->seen = &labels;
    }
    // Steps until Build has run again, for at most 20 frames. Stopping right there keeps the last
    // recorded label the one shown before the switch. If no reload comes, the loop still ends and
    // the caller's check of `builds` fails.
    void UntilRebuilt() {
        for (int i = 0, before = builds; i < 20 && builds == before; ++i) Frames(1);
    }
    std::vector<std::string> labels;
};

TEST_F(MenuManagerLoading, LabelIsWholePercentOfNinetenthsOfTheLoader) {
    struct Case {
        float progress;
        const char* label;
    };
    // The value is divided by 0.9, cut down to a whole percent and held within 0 to 100. 0.45 /
    // 0.9 gives 50, 0.3 / 0.9 gives 33, and 0.899 / 0.9 is 99.9 but shows 99, so 100 is not
    // announced early. 1 would be 111 and is capped.
    for (Case c : {Case{0, "0%"}, Case{0.45f, "50%"}, Case{0.3f, "33%"}, Case{0.899f, "99%"}, Case{0.9f, "100%"},
                   Case{1, "100%"}, Case{-0.2f, "0%"}})
        EXPECT_EQ(MenuManager::ProgressLabel(c.progress), c.label) << "progress " << c.progress;
}

TEST_F(MenuManagerLoading, RestartReloadsThePlayingSceneBehindTheLabel) {
    Load();
    engine::Time::SetTimeScale(0);
    menu->RestartGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Up(menu->Loading));
    UntilRebuilt();
    // Load built the scene once and the restart built it a second time.
    EXPECT_EQ(builds, 2);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), "100%");
    // Every label but the last is checked. Writing i + 1 < size avoids the unsigned wrap that size
    // - 1 has for an empty list.
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) EXPECT_NE(labels[i], "100%") << "before 0.9 of the loader";
    EXPECT_EQ(world.Scenes().ActiveName(), "Playing");
}

TEST_F(MenuManagerLoading, NextLevelReloadsWithTheNextNumber) {
    GlobalValue::levelPlaying = 4;
    Load();
    menu->NextLevel();
    UntilRebuilt();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(GlobalValue::levelPlaying, 5);
}

TEST_F(MenuManagerLoading, ForcedSceneAfterTheFinishFadesToBlackAndSkipsThePanel) {
    // The forced scene needs a builder of its own before the manager asks for it.
    world.Scenes().SetBuilder("story end game", [](engine::World& w) { w.CreateObject("Story"); });
    Load();
    map->forceLoadScene = true;
    engine::Object* black = world.CreateObject("Black");
    auto* group = black->AddComponent<engine::CanvasGroup>();
    black->AddComponent<engine::Image>();
    black->AddComponent<BlackScreenUI>();
    // Gives the black screen a frame to start before the finish sequence makes use of it.
    Frames(1);
    Game().StartGame();
    menu->Gamefinish();
    // After 2.25 s the finish panel must still be absent, at 3.25 s the fade is about half done,
    // and at 4.15 s the old scene is still active. The 20 frames after that cover the rest of the
    // fade and the load.
    Seconds(2.25f);
    EXPECT_FALSE(Up(menu->GameFinish));
    Seconds(1);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    Seconds(0.9f);
    EXPECT_FALSE(Up(menu->GameFinish));
    EXPECT_EQ(world.Scenes().ActiveName(), "Playing");
    Frames(20);
    EXPECT_EQ(world.Scenes().ActiveName(), "story end game");
}

class MenuManagerPassLevel : public GameplayScene, public testing::WithParamInterface<int> {
protected:
    ~MenuManagerPassLevel() override { engine::Device::Reset(); }  // the settings set the frame rate
    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        menu->passLevelButton = w.CreateObject("PassLevel");
        // 0: no app settings; 1: settings that hide it; 2: settings that show it.
        if (GetParam() > 0) w.CreateObject("Settings")->AddComponent<GameMode>()->showPassLevelButton = GetParam() == 2;
    }
};

TEST_P(MenuManagerPassLevel, ButtonShowsOnlyWhenTheAppAllows) {
    Load();
    EXPECT_EQ(Up(menu->passLevelButton), GetParam() == 2);
    // In cases 0 and 1 the button is hidden, so there is no press to imitate.
    if (GetParam() != 2) return;
    Game().StartGame();
    menu->ForceFinishLevel();
    EXPECT_EQ(Game().State, State::Finish);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuManagerPassLevel, testing::Values(0, 1, 2));

}  // namespace
