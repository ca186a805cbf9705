// The level's flow: continue rule, attempts, finishing, broadcasts, key flag, shortcuts, texts.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "contracts/IKeyUI.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "localisation/Localisation.h"
#include "player/ControllerInput.h"
#include "player/Player.h"
#include "support/GameplayScene.h"
#include "support/LogCapture.h"
#include "ui/CharacterHolder.h"
#include "ui/FloatingText.h"
#include "ui/MenuManager.h"

namespace {

using State = GameManager::GameState;

// Stands in for the HUD's key indicator.
class KeyIndicator : public engine::Behaviour, public IKeyUI {
public:
    // Signals are kept in order of arrival, so a test can compare both their number and their
    // sequence.
    std::vector<std::string> signals;
    void Get() override { signals.push_back("Get"); }
    void Used() override { signals.push_back("Used"); }
};

// Records the flow callbacks it hears.
class FlowListener : public engine::Behaviour, public IListener {
public:
    // Tests compare the whole list, so a repeated or unexpected broadcast fails them just as a
    // lost one does.
    std::vector<std::string> heard;
    void IPlay() override { heard.push_back("IPlay"); }
    void ISuccess() override { heard.push_back("ISuccess"); }
    void IPause() override { heard.push_back("IPause"); }
    void IUnPause() override { heard.push_back("IUnPause"); }
    void IGameOver() override { heard.push_back("IGameOver"); }
    void IOnRespawn() override { heard.push_back("IOnRespawn"); }
    void IOnStopMovingOn() override { heard.push_back("IOnStopMovingOn"); }
    void IOnStopMovingOff() override { heard.push_back("IOnStopMovingOff"); }
};

// The continue offer as the menus decide it: a saved life, or an unlimited-life map, continues
// at once; otherwise the offer waits for the player.
class ContinueOffer : public engine::Behaviour {
protected:
    // Runs when the SaveMe panel that carries it is shown. With 3 saved lives on a limited map it
    // stores 2 and continues; on an unlimited map it continues and leaves the lives as they are.
    // Coins are not looked at here.
    void OnEnable() override {
        const bool noLimit = LevelMapType::Current(&LevelMapType::playerNoLimitLife);
        if (GlobalValue::SaveLives() > 0) {
            if (!noLimit) GlobalValue::SaveLives(GlobalValue::SaveLives() - 1);
        } else if (!noLimit) {
            // With no life to spend the panel simply stays up and the state remains Waiting, until
            // something else continues or ends the game.
            return;
        }
        GameManager::Instance->Continue();
    }
};

// A gameplay scene with the hero at (2, 3), the menus, the audio manager and one listener.
class GameManagerFlow : public testing_support::GameplayScene {
protected:
    // These settings take effect when Load() builds the scene, so they belong in the constructor.
    // GameManagerContinue places a LevelMapType of its own.
    GameManagerFlow() {
        heroAt = {2, 3, 0};
        withMap = false;
    }

    // This hook already uses menu, so it has to run after the menus are created.
    void AddBeforeFlow(engine::World& w) override {
        menu->SaveMe->AddComponent<ContinueOffer>();
        w.CreateObject("Input")->AddComponent<ControllerInput>();
        w.CreateObject("Key")->AddComponent<KeyIndicator>();
        w.CreateObject("Listener")->AddComponent<FlowListener>();
    }

    // Looked up anew on each call because the hero can be replaced while the scene loads. Call it
    // only after Load(); the reference cast throws if the player is of another type.
    Player& Hero() { return dynamic_cast<Player&>(*Game().Player()); }
    FlowListener& Listener() { return *world.FindObjectOfType<FlowListener>(); }
};

TEST_F(GameManagerFlow, CreationPublishesInMenuStateAndRecordsTheStartAsCheckpoint) {
    Load();
    EXPECT_EQ(Game().State, State::Menu);
    EXPECT_EQ(Game().menuManager.Get(), &Menu());
    EXPECT_EQ(Game().soundManager.Get(), SoundManager::Instance.Get());
    EXPECT_EQ(Game().currentCheckpoint, (engine::Vec2{2, 3}));
    Game().StartGame();
    EXPECT_EQ(Game().State, State::Playing);
    EXPECT_TRUE(Hero().isPlaying);
    EXPECT_EQ(Listener().heard, (std::vector<std::string>{"IPlay"}));
}

// At most one of continues and offerWaiting is true in a case. Both false stands for the final
// game over.
struct ContinueCase {
    const char* name;
    int coins;
    int lives;
    bool noLimitMap;
    bool continues;     // respawned and back to Playing
    bool offerWaiting;  // still Waiting with the offer up
    int livesAfter;
    friend std::ostream& operator<<(std::ostream& out, const ContinueCase& c) { return out << c.name; }
};

// The map is added after the base scene is built, and its unlimited-life flag comes from the case,
// so ContinueOffer reads that flag when the panel opens.
class GameManagerContinue : public GameManagerFlow, public testing::WithParamInterface<ContinueCase> {
    void Build(engine::World& w) override {
        GameManagerFlow::Build(w);
        w.CreateObject("Map")->AddComponent<LevelMapType>()->playerNoLimitLife = GetParam().noLimitMap;
    }
};

// One death is followed to one of three ends: respawned and playing, waiting with the offer up, or
// dead with the game over panel up. Coins and lives are stored before Load(), so the scene starts
// with them.
TEST_P(GameManagerContinue, DeathFollowsTheContinueRule) {
    const ContinueCase& c = GetParam();
    GlobalValue::SavedCoins(c.coins);
    GlobalValue::SaveLives(c.lives);
    Load();
    Game().StartGame();
    // The hero is moved away from the start, so finding it at (2, 3) later can come only from the
    // respawn at the checkpoint.
    Hero().GetTransform().SetPosition({40, -2, 0});
    ControllerInput::Instance->isMovingRight = true;  // a move button held when the hero dies

    Game().GameOver(false);
    // These three checks come before any time passes: controls, music and HUD must react inside
    // GameOver itself and not when the offer opens.
    EXPECT_FALSE(ControllerInput::Instance->isMovingRight);  // the flow manager stopped the controls
    EXPECT_TRUE(SoundManager::Instance->musicAudio->mute);
    EXPECT_FALSE(Up(Menu().GUI));
    // 1.1 s passes the one-second delay of the offer, and the following 2.5 s leaves a full second
    // beyond the 1.5 s resume. With shorter waits a continue would still be unfinished when the
    // state is checked.
    Seconds(1.1f);  // the offer opens a second after the death
    Seconds(1.5f);  // a continue resumes 1.5 s after the respawn
    Seconds(1.0f);

    EXPECT_EQ(GlobalValue::SaveLives(), c.livesAfter);
    // A continue adds only IOnRespawn and no second IPlay, a waiting offer adds nothing, and the
    // final game over adds IGameOver.
    std::vector<std::string> expected{"IPlay"};
    if (c.continues) {
        expected.push_back("IOnRespawn");
        EXPECT_EQ(Game().State, State::Playing);
        EXPECT_EQ(Hero().GetTransform().Position(), (engine::Vec3{2, 3, 0}));
        EXPECT_TRUE(Hero().isPlaying);
        EXPECT_TRUE(Up(Menu().GUI));
        EXPECT_FALSE(Up(Menu().SaveMe));
        EXPECT_FALSE(SoundManager::Instance->musicAudio->mute);
    } else if (c.offerWaiting) {
        EXPECT_EQ(Game().State, State::Waiting);
        EXPECT_TRUE(Up(Menu().SaveMe));
        EXPECT_TRUE(Hero().isDead);
    } else {
        expected.push_back("IGameOver");
        EXPECT_EQ(Game().State, State::Dead);
        EXPECT_FALSE(Up(Menu().SaveMe));
        EXPECT_TRUE(Up(Menu().Gameover));
        EXPECT_TRUE(Hero().isDead) << "the final game over ends the hero's run";
    }
    EXPECT_EQ(Listener().heard, expected);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
}

// 99 and 100 coins lie on either side of the continue cost. With 99 the game ends even with 3
// lives or an unlimited map, so coins are decided before lives; with 100 the lives and the map
// choose between continuing and waiting.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameManagerContinue,
    testing::Values(ContinueCase{"TooFewCoinsEndsAtOnce", 99, 3, false, false, false, 3},
                    ContinueCase{"SavedLifeIsSpent", 100, 3, false, true, false, 2},
                    ContinueCase{"NoLifeLeftOffersToBuy", 100, 0, false, false, true, 0},
                    ContinueCase{"UnlimitedLivesContinueWithoutLife", 100, 0, true, true, false, 0},
                    ContinueCase{"UnlimitedLivesKeepTheSavedOnes", 100, 3, true, true, false, 3},
                    ContinueCase{"UnlimitedLivesStillNeedTheCoins", 99, 3, true, false, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct AttemptCase {
    const char* name;
    int coins;
    bool forced;
    State after;
    friend std::ostream& operator<<(std::ostream& out, const AttemptCase& c) { return out << c.name; }
};

class GameManagerAttempts : public GameManagerFlow, public testing::WithParamInterface<AttemptCase> {};

// The first call has already left Playing for Waiting or Dead, so the second must find that state
// and count nothing. No lives are saved, so ContinueOffer cannot bring the game back to Playing in
// between.
TEST_P(GameManagerAttempts, TwoDeathsInOneFrameCountOnce) {
    GlobalValue::SavedCoins(GetParam().coins);
    GlobalValue::SaveLives(0);
    Load();
    Game().StartGame();
    Game().GameOver(GetParam().forced);
    Game().GameOver(GetParam().forced);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
    EXPECT_EQ(Game().State, GetParam().after);
    Frames(1);
    // Checked again after a frame, so an attempt counted late would show up as well.
    EXPECT_EQ(GlobalValue::Attempt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameManagerAttempts,
                         testing::Values(AttemptCase{"WhileOffering", 100, false, State::Waiting},
                                         AttemptCase{"FinalGameOver", 99, false, State::Dead},
                                         AttemptCase{"Forced", 100, true, State::Dead}),
                         [](const auto& info) { return std::string(info.param.name); });

// The offer has already counted the death. The forced call may therefore take Waiting to Dead and
// broadcast IGameOver, but must leave the attempts at 1. A further forced call finds Dead and
// broadcasts nothing.
TEST_F(GameManagerFlow, ExpiredOfferEndsTheGameWithoutAnotherAttempt) {
    GlobalValue::SavedCoins(100);
    GlobalValue::SaveLives(0);
    Load();
    Game().StartGame();
    Game().GameOver(false);
    Seconds(1.1f);
    Game().GameOver(true);  // the countdown ran out
    EXPECT_EQ(Game().State, State::Dead);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
    EXPECT_EQ(Listener().heard, (std::vector<std::string>{"IPlay", "IGameOver"}));
    Game().GameOver(true);
    EXPECT_EQ(Listener().heard.size(), 2u) << "Dead is final";
}

// The first call wins, with its delay of one second. Had the second been accepted, its zero delay
// would have stopped the hero within the single frame that is run next.
TEST_F(GameManagerFlow, GameFinishTwiceSucceedsOnceAndFinishesOnce) {
    Load();
    Game().StartGame();
    Game().GameFinish(1);
    Game().GameFinish(0);  // a boss and the finish flag in one frame
    EXPECT_EQ(Game().State, State::Finish);
    Frames(1);
    EXPECT_TRUE(Hero().isPlaying) << "the second call scheduled nothing";
    Seconds(1);
    EXPECT_FALSE(Hero().isPlaying);
    EXPECT_TRUE(SoundManager::Instance->musicAudio->mute);
    // Set back by hand as a marker: a second FinishGame within the next 3 s would clear it again.
    Hero().isPlaying = true;
    Seconds(3);
    EXPECT_TRUE(Hero().isPlaying) << "FinishGame ran a second time";
    EXPECT_EQ(Listener().heard, (std::vector<std::string>{"IPlay", "ISuccess"}));
}

// Even with a delay of zero the caller gets control back before the hero stops and the HUD closes;
// both happen in the frame that follows.
TEST_F(GameManagerFlow, GameFinishZeroRunsOnTheNextPassNotInsideTheCall) {
    Load();
    Game().StartGame();
    Game().GameFinish(0);
    EXPECT_TRUE(Hero().isPlaying);
    EXPECT_TRUE(Up(Menu().GUI));
    Frames(1);
    EXPECT_FALSE(Hero().isPlaying);
    EXPECT_FALSE(Up(Menu().GUI));
}

TEST_F(GameManagerFlow, FinishedLevelShowsThePanelAndUnlocksTheNext) {
    GlobalValue::levelPlaying = 1;
    Load();
    Game().StartGame();
    Game().GameFinish(0);
    // The two waits close in on the delay: the panel is still hidden at 2.1 s and must be up by
    // 2.3 s.
    Seconds(2.1f);
    EXPECT_FALSE(Up(Menu().GameFinish));
    Seconds(0.2f);
    EXPECT_TRUE(Up(Menu().GameFinish));
    EXPECT_EQ(GlobalValue::LevelHighest(), 2);
}

TEST_F(GameManagerFlow, ListenersHearOnlyWhileActive) {
    Load();
    // Taken before the second listener exists, so the search by type has just one to find.
    FlowListener& early = Listener();
    engine::Object* late = world.CreateObject("Late");
    late->SetActive(false);
    auto* lateListener = late->AddComponent<FlowListener>();
    Game().StartGame();
    // The two listeners swap between the broadcasts. Each hears just the one sent while it was
    // active, so what counts is being active at that moment and not when the listener was created.
    late->SetActive(true);
    early.GetObject().SetActive(false);
    Game().GameFinish(0);
    EXPECT_EQ(early.heard, (std::vector<std::string>{"IPlay"}));
    EXPECT_EQ(lateListener->heard, (std::vector<std::string>{"ISuccess"}));
}

// The listener joins after StartGame, so it has no IPlay. The saved life is spent when the offer
// opens after a second, which gives IOnRespawn. The forced game over then comes at 1.1 s, before
// the 1.5 s resume is over, and must still be broadcast.
TEST_F(GameManagerFlow, LateListenerHearsGameOverAndRespawn) {
    GlobalValue::SavedCoins(100);
    GlobalValue::SaveLives(1);
    Load();
    Game().StartGame();
    auto* late = world.CreateObject("Late")->AddComponent<FlowListener>();
    Game().GameOver(false);
    Seconds(1.1f);
    Game().GameOver(true);
    EXPECT_EQ(late->heard, (std::vector<std::string>{"IOnRespawn", "IGameOver"}));
}

// Playing level 3 with 3 as the highest raises it to 4 and logs a warning. Playing 2 with 3 as the
// highest is a replay, so nothing changes and nothing is logged.
TEST_F(GameManagerFlow, UnlockLevelOnlyFromTheHighestLevel) {
    struct Case {
        int playing, highest, after;
        bool warned;
    };
    Load();
    for (Case c : {Case{3, 3, 4, true}, Case{2, 3, 3, false}}) {
        // A new capture for each case, so the warning of the first cannot be found in the second.
        testing_support::LogCapture log;
        GlobalValue::levelPlaying = c.playing;
        GlobalValue::LevelHighest(c.highest);
        Game().UnlockLevel();
        EXPECT_EQ(GlobalValue::LevelHighest(), c.after) << "playing " << c.playing;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Unlock new level"), c.warned);
    }
}

// The entry is the level divided by ten, kept within the list: 19 gives 1, 57 gives 5, 75 would
// give 7 but stops at the last entry, 5, and -1 gives 0.
TEST_F(GameManagerFlow, LevelMusicIsOneEntryPerTenLevels) {
    struct Case {
        int level;
        const char* music;
    };
    Load();
    testing_support::LogCapture log;  // the clips need not exist
    for (int i = 0; i < 6; ++i) Game().backgroundMusics.emplace_back("Music/level" + std::to_string(i));
    for (Case c : {Case{57, "Music/level5"}, Case{75, "Music/level5"}, Case{0, "Music/level0"},
                   Case{19, "Music/level1"}, Case{-1, "Music/level0"}}) {
        GlobalValue::levelPlaying = c.level;
        Game().StartGame();
        EXPECT_EQ(SoundManager::Instance->musicsGame.path, c.music) << "level " << c.level;
    }
    // The last case above left level0 playing, which is the value that must survive an empty list.
    // Reordering the cases changes what is expected here.
    Game().backgroundMusics.clear();
    Game().StartGame();  // no music listed: the current one stays
    EXPECT_EQ(SoundManager::Instance->musicsGame.path, "Music/level0");
}

// Setting the flag signals the indicator even when the value stays the same, so the first call
// already gives "Used". Three calls make three signals.
TEST_F(GameManagerFlow, KeyFlagAlwaysSignalsTheIndicator) {
    Load();
    auto* indicator = world.FindObjectOfType<KeyIndicator>();
    Game().isHasKey(false);  // no key held: the indicator still hears "used"
    Game().isHasKey(true);
    EXPECT_TRUE(Game().isHasKey());
    Game().isHasKey(false);
    EXPECT_EQ(indicator->signals, (std::vector<std::string>{"Used", "Get", "Used"}));
    EXPECT_FALSE(Game().hasKey);
}

TEST_F(GameManagerFlow, UnlimitedDartsRefuseAddBullet) {
    Load();
    // 1 stored dart plus 2 makes 3. Once DefaultValue lifts the limit, the same call must warn and
    // leave the 3 alone.
    engine::Prefs::SetInt("Bullets", 1);
    Game().AddBullet(2);
    EXPECT_EQ(GlobalValue::Bullets(), 3);
    world.CreateObject("Defaults")->AddComponent<DefaultValue>()->defaultBulletMax = true;
    testing_support::LogCapture log;
    Game().AddBullet(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NO LIMIT BULLET"));
    // Read straight from the prefs, so the check sees the stored number whatever Bullets() answers
    // without a limit.
    EXPECT_EQ(engine::Prefs::GetInt("Bullets"), 3);
}

// The stored pick, 2, matches the ID of the template in the holder. The copy takes over the
// position of the placeholder, which must be gone by then: one Player is left and no object is
// named Hero.
TEST_F(GameManagerFlow, PickedCharacterReplacesThePlaceholder) {
    engine::Object* hero = world.CreateTemplate("Ninja");
    hero->AddComponent<Player>()->ID = 2;
    CharacterHolder::StorePick(2);
    // The holder is created through beforeHero, so it is in the scene ahead of the placeholder
    // that it has to replace.
    beforeHero = [hero](engine::World& w) {
        w.CreateObject("Holder")->AddComponent<CharacterHolder>()->Characters = {hero};
    };
    Load();
    ASSERT_NE(Game().Player(), nullptr);
    EXPECT_EQ(Hero().GetObject().Name(), "Ninja");
    EXPECT_EQ(Hero().GetTransform().Position(), (engine::Vec3{2, 3, 0}));
    EXPECT_EQ(world.Find("Hero"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Player>().size(), 1u);
    EXPECT_EQ(Game().currentCheckpoint, (engine::Vec2{2, 3}));
}

TEST_F(GameManagerFlow, EmptyCharacterHolderKeepsThePlaceholder) {
    beforeHero = [](engine::World& w) { w.CreateObject("Holder")->AddComponent<CharacterHolder>(); };
    Load();
    EXPECT_EQ(Hero().GetObject().Name(), "Hero");
}

TEST_F(GameManagerFlow, LeftControlWithRReloadsTheScene) {
    auto& input = world.GetSystem<engine::InputSystem>();
    // This only queues the event. The game sees it in the next frame, so every change of a key
    // that matters needs a Frames() call after it.
    auto key = [&](engine::KeyCode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
        input.QueueEvent(e);
    };
    Load();
    const engine::Id first = GameManager::Instance.GetId();  // an address may be reused, an id never
    key(engine::KeyCode::R, true);
    Frames(1);
    // R is released before Left Control goes down, so the two are not held together yet and the
    // scene must still be on its first build.
    key(engine::KeyCode::R, false);
    key(engine::KeyCode::LeftControl, true);
    Frames(2);
    EXPECT_EQ(builds, 1) << "R alone or Left Control alone reloads nothing";
    // Left Control is still held from before, so this new press of R completes the shortcut and
    // brings the second build.
    key(engine::KeyCode::R, true);
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.Scenes().ActiveName(), "Playing");
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_NE(GameManager::Instance.GetId(), first);
    // Both keys are still down in the new scene. If holding R were enough, the scene would load
    // again in every frame.
    Frames(2);
    EXPECT_EQ(builds, 2) << "R held is no new press";
}

TEST_F(GameManagerFlow, FloatingTextIsLocalisedAndPlacedUnderTheMenus) {
    Load();
    engine::Object* templ = world.CreateTemplate("FloatingText");
    templ->AddComponent<engine::RectTransform>();
    // The template carries its Text on a child and floatingText points to it, so the label in the
    // shown copy is searched for among the children too.
    auto* label = world.CreateObject("Label", &templ->GetTransform())->AddComponent<engine::Text>();
    templ->AddComponent<FloatingText>()->floatingText = label;
    Game().FloatingText = templ;
    testing_support::LogCapture log;
    Game().ShowFloatingText("coins", {1, 1}, engine::Color{1, 0, 0, 1});
    engine::Transform& menu = Menu().GetTransform();
    // The copy is expected as the last child of the menus, which is where a newly added child
    // goes.
    engine::Object* shown = &menu.GetChild(menu.ChildCount() - 1)->GetObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), "FloatingText");
    auto* text = shown->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    // Compared with the lookup and not with a fixed word, so the test does not depend on the
    // language. The log line further down holds the raw key instead.
    EXPECT_EQ(text->text, Localisation::GetString("coins"));
    EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Text is:coins"));
}

// No template is assigned here, so the call has nothing to copy; it must log an error and return.
TEST_F(GameManagerFlow, FloatingTextWithoutTemplateIsReported) {
    Load();
    testing_support::LogCapture log;
    Game().ShowFloatingText("coins", {1, 1}, engine::Color::White());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Need place FloatingText to GameManage object"));
}

}  // namespace
