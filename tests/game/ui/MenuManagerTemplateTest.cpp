// The shipped panel template: it loads cleanly, starts with the right panels and answers Escape.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/GameplayScene.h"
#include "gameflow/AutoPause.h"
#include "localisation/Localisation.h"
#include "player/ControllerInput.h"
#include "support/LogCapture.h"
#include "ui/Menu_GUI.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

// Loads the shipped "UI/Menus" template into a gameplay scene and checks the live result: panel
// references, button targets, animations, icons, control sets and French labels. Load runs Build,
// so whatever the scene reads while it starts (the controls field, the sound switches, the
// language) is set before Load. Tests then move simulated time on with Seconds and Frames; 2.1 s
// is enough to get past the start screen, which gives way to the HUD at 2 s. The parameterised
// fixtures below reuse this scene and vary one such setting or label at a time.
class MenuManagerTemplate : public testing_support::GameplayScene {
protected:
    // The resource root is static and outlives the fixture, so the destructor sets it back to
    // "assets/resources" for the tests that follow in the same process.
    MenuManagerTemplate() { engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_DIR) / "resources"); }
    ~MenuManagerTemplate() override { engine::Resources::SetRoot("assets/resources"); }

    // Replaces the base scene instead of extending it: the menu manager comes out of the template,
    // so tests reach it through Menu() and not through a pointer filled in here.
    void Build(engine::World& w) override {
        ++builds;
        w.CreateObject("Hero")->AddComponent<Player>();
        w.CreateObject("Sound")->AddComponent<SoundManager>();
        w.CreateObject("Map")->AddComponent<LevelMapType>()->controllerType = controls;
        w.CreateObject("GameManager")->AddComponent<GameManager>();
        w.CreateObject("AutoPause")->AddComponent<AutoPause>();  // Escape's route to the pause panel, as in "Playing"
        // The template is instantiated last, when the hero, sound, map and game manager already
        // exist. If it does not load, the scene simply has no menus.
        if (const engine::Object* menus = engine::LoadTemplate(w, "UI/Menus")) w.Instantiate(*menus);
    }
    // Sends a whole key stroke: key down, one frame, key up, one frame. The release matters
    // because a second Press of the same key must count as a new stroke and not as a key still
    // held. The cast needs KeyCode values to equal SDL scancodes.
    void Press(engine::KeyCode key) {
        auto& input = world.GetSystem<engine::InputSystem>();
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
            input.QueueEvent(e);
            Frames(1);
        }
    }
    MenuManager& Menu() { return *MenuManager::Instance; }
    // The object at a path of child names below `root`, e.g. "Card/Resume/Label".
    static engine::Object* At(engine::Object& root, const std::string& path) {
        engine::Transform* at = &root.GetTransform();
        std::istringstream names(path);
        // Each name moves one level down, so "Card/Resume/Label" takes three lookups. A missing
        // child makes `at` null, which ends the loop before the next name is read; an empty path
        // yields `root` itself.
        for (std::string name; at && std::getline(names, name, '/');) at = at->Find(name);
        return at ? &at->GetObject() : nullptr;
    }
    // A missing object is reported with EXPECT because GoogleTest's ASSERT macros cannot be used
    // in a function that returns a value. The default vector lets the caller carry on to its own
    // checks.
    static engine::Vec3 ScaleAt(engine::Object& root, const std::string& path) {
        engine::Object* o = At(root, path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetTransform().LocalScale() : engine::Vec3{};
    }

    // Read by Build, so a test that wants the other control set changes it before Load.
    CONTROLLER controls = CONTROLLER::PLATFORM;
};

TEST_F(MenuManagerTemplate, LoadsWithoutFaultsAndStartsOnTheStartScreen) {
    // Capturing starts before Load so that errors logged while the template is read and its
    // objects start are counted too.
    testing_support::LogCapture log;
    Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_TRUE(MenuManager::Instance);
    // References are checked first, because the checks below take each panel's name for their
    // failure message and need an object to ask.
    for (auto* panel : {&Menu().Startmenu, &Menu().GUI, &Menu().Gameover, &Menu().GameFinish, &Menu().GamePause,
                        &Menu().Controller, &Menu().SaveMe, &Menu().Loading})
        ASSERT_TRUE(*panel) << "a panel reference did not resolve";
    EXPECT_TRUE(Up(Menu().Startmenu));
    for (auto* panel : {&Menu().GUI, &Menu().Gameover, &Menu().GameFinish, &Menu().GamePause, &Menu().SaveMe,
                        &Menu().Loading})
        EXPECT_FALSE(Up(*panel)) << (*panel)->Name();
    EXPECT_TRUE(Up(Menu().Controller));
    Seconds(2.1f);
    EXPECT_TRUE(Up(Menu().GUI));
    EXPECT_EQ(Game().State, GameManager::GameState::Playing);
}

TEST_F(MenuManagerTemplate, OnScreenControlsAreLargeTouchTargets) {
    Load();
    Seconds(2.1f);  // the HUD with its pause button is up
    int controls = 0;
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
        auto* rect = button->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << button->GetObject().Name();
        const engine::Vec2 size = rect->Size();
        // The smaller side decides: a button of 300 x 90 fails although it is wide enough.
        EXPECT_GE(std::min(size.x, size.y), 100) << button->GetObject().Name() << " is too small to touch";
        ++controls;
    }
    // Without a lower bound the loop would also pass when it found no buttons at all.
    EXPECT_GE(controls, 8);
}

TEST_F(MenuManagerTemplate, EveryButtonCallsAMethodItsTargetHas) {
    Load();
    int calls = 0;
    // The true argument takes in buttons on inactive panels as well; at this point the pause,
    // game-over and finish panels are still hidden.
    for (engine::Button* button : Menu().GetObject().GetComponentsInChildren<engine::Button>(true)) {
        for (const auto* events : {&button->onClick, &button->onPress, &button->onRelease}) {
            for (const engine::UiCall& call : *events) {
                ASSERT_TRUE(call.target) << button->GetObject().Name() << " calls nothing";
                // A call stores its method as a name, which the compiler cannot check. The method
                // may belong to any component on the target object, so one match among them is
                // enough.
                bool found = false;
                for (const auto& component : call.target->Components())
                    found |= component->Class().FindMethod(call.method) != nullptr;
                EXPECT_TRUE(found) << button->GetObject().Name() << ": " << call.method;
                ++calls;
            }
        }
    }
    // Guards against a pass on an empty or partly searched tree, where the inner checks would
    // hardly run.
    EXPECT_GE(calls, 24) << "the panels' buttons were not all seen";
}

TEST_F(MenuManagerTemplate, EscapePausesAndResumes) {
    Load();
    Seconds(2.1f);
    Press(engine::KeyCode::Escape);
    EXPECT_TRUE(Up(Menu().GamePause));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // This stroke arrives while the time scale is 0, so the way back to play must not depend on
    // scaled time passing.
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(Up(Menu().GamePause));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Up(Menu().GUI));
}

// The start screen's exit: "play" at 1.5 s rolls the curtain up and pops the title away before
// the panel is hidden at 2 s.
TEST_F(MenuManagerTemplate, StartScreenExitAnimatesBeforeThePanelHides) {
    Load();
    engine::Object& start = *Menu().Startmenu;
    // At 1.4 s the exit has not been triggered yet, so the curtain must still have its full
    // height.
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(ScaleAt(start, "Curtain").y, 1);
    Seconds(0.3f);  // 0.2 s into the exit
    ASSERT_TRUE(Up(Menu().Startmenu));
    // At 1.7 s the curtain has to be somewhere between its ends. The bounds of 0.1 and 0.9 fail
    // both an exit that has not moved and one that jumps straight to its final pose.
    const float curtain = ScaleAt(start, "Curtain").y;
    EXPECT_GT(curtain, 0.1f);
    EXPECT_LT(curtain, 0.9f);
    EXPECT_LT(ScaleAt(start, "Title").x, 1);
    // 1.4 + 0.3 + 0.35 = 2.05 s, just past the moment the panel is hidden.
    Seconds(0.35f);
    EXPECT_FALSE(Up(Menu().Startmenu));
    EXPECT_TRUE(Up(Menu().GUI));
}

// A scroll found now pops in; one found on an earlier try shows at once; the others stay empty.
TEST_F(MenuManagerTemplate, ScrollIconsPopInOrShowCollectedAtOnce) {
    Load();
    Seconds(2.1f);
    Menu_GUI& hud = *Menu_GUI::Instance;
    // The flag tells an earlier find (true) from one made now (false). Icon 3 gets no call and
    // serves as the control.
    hud.ScrollCollectAnim(1, true);
    hud.ScrollCollectAnim(2, false);
    // One frame is enough to tell the two apart: icon 1 is already at full scale while icon 2 has
    // only begun to grow.
    Frames(1);
    engine::Object& icon1 = hud.scroll1Anim->GetObject();
    engine::Object& icon2 = hud.scroll2Anim->GetObject();
    engine::Object& icon3 = hud.scroll3Anim->GetObject();
    EXPECT_TRUE(At(icon1, "Filled")->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleAt(icon1, "Filled").x, 1);
    EXPECT_TRUE(At(icon2, "Filled")->ActiveSelf());
    EXPECT_LT(ScaleAt(icon2, "Filled").x, 0.5f) << "the pop starts small";
    Seconds(0.2f);
    EXPECT_GT(ScaleAt(icon2, "Filled").x, 1.1f) << "and overshoots";
    // 0.6 s after the first frame the overshoot is over, and the icon rests at scale 1 in the
    // "collected" state.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(ScaleAt(icon2, "Filled").x, 1);
    EXPECT_EQ(hud.scroll2Anim->CurrentStateName(), "collected");
    EXPECT_FALSE(At(icon3, "Filled")->ActiveSelf());
}

struct SwitchStart {
    bool sound, music;
};
class MenuManagerTemplateSwitches : public MenuManagerTemplate, public testing::WithParamInterface<SwitchStart> {};

TEST_P(MenuManagerTemplateSwitches, TogglesShowTheirOnOrOffIcon) {
    // The switches are static and the icons are chosen from them as the scene starts, so they are
    // set before Load.
    GlobalValue::isSound = GetParam().sound;
    GlobalValue::isMusic = GetParam().music;
    testing_support::LogCapture log;
    Load();
    // Checks both icons in each call, so a toggle that also changed the other switch would be
    // noticed.
    auto expect = [&](bool sound, bool music) {
        EXPECT_EQ(Menu().soundImage->sprite.path, sound ? "Art/UI/SoundOn" : "Art/UI/SoundOff");
        EXPECT_EQ(Menu().musicImage->sprite.path, music ? "Art/UI/MusicOn" : "Art/UI/MusicOff");
        // The icon on the pause panel's toggle button, not the button's own backing.
        EXPECT_EQ(Menu().soundImage->GetObject().GetTransform().Parent()->GetObject().Name(), "Sound");
        EXPECT_EQ(Menu().musicImage->GetObject().GetTransform().Parent()->GetObject().Name(), "Music");
        // The path alone would match even if its file were absent, so the sprite behind it is
        // checked too.
        EXPECT_TRUE(Menu().soundImage->sprite.Get());
        EXPECT_TRUE(Menu().musicImage->sprite.Get());
    };
    expect(GetParam().sound, GetParam().music);
    Menu().TurnSound();
    expect(!GetParam().sound, GetParam().music);
    Menu().TurnMusic();
    expect(!GetParam().sound, !GetParam().music);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "every icon file loads";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuManagerTemplateSwitches,
                         testing::Values(SwitchStart{true, true}, SwitchStart{false, true}, SwitchStart{true, false},
                                         SwitchStart{false, false}),
                         [](const auto& info) {
                             // SwitchStart{true, false} becomes "SoundOnMusicOff", which is unique
                             // among the four cases.
                             return std::string(info.param.sound ? "SoundOn" : "SoundOff") +
                                    (info.param.music ? "MusicOn" : "MusicOff");
                         });

class MenuManagerTemplateControls : public MenuManagerTemplate, public testing::WithParamInterface<CONTROLLER> {};

// Only the movement pad belongs to PLATFORM; RUNNER holds a hint; the action buttons serve both.
TEST_P(MenuManagerTemplateControls, TheMapsControllerTypeChoosesTheSetAndKeepsTheActionButtons) {
    controls = GetParam();
    Load();
    ControllerInput& input = *ControllerInput::Instance;
    const bool runner = GetParam() == CONTROLLER::RUNNER;
    EXPECT_EQ(Up(input.PLATFORM), !runner);
    EXPECT_EQ(Up(input.RUNNER), runner);
    // The action buttons must not sit directly under either set, since hiding that set would hide
    // them with it. ActiveInHierarchy also takes the parents into account, where a button's own
    // flag would not.
    for (const auto* button : {&input.btnJump, &input.btnMelee, &input.btnRange, &input.btnDash}) {
        ASSERT_TRUE(*button);
        EXPECT_TRUE((*button)->ActiveInHierarchy()) << (*button)->Name();
        EXPECT_NE(&(*button)->GetTransform().Parent()->GetObject(), input.PLATFORM.Get());
        EXPECT_NE(&(*button)->GetTransform().Parent()->GetObject(), input.RUNNER.Get());
    }
    EXPECT_TRUE(input.RUNNER->GetComponentsInChildren<engine::Button>(true).empty()) << "the hint is not a control";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuManagerTemplateControls, testing::Values(CONTROLLER::PLATFORM, CONTROLLER::RUNNER),
                         [](const auto& info) { return info.param == CONTROLLER::RUNNER ? "Runner" : "Platform"; });

// The panel is given as a pointer to member because the cases are listed before any scene exists;
// the test applies it to the manager once that is loaded.
struct FrenchLabel {
    engine::Ref<engine::Object> MenuManager::*panel;
    const char* path;
    const char* text;
};
class MenuManagerTemplateFrench : public MenuManagerTemplate, public testing::WithParamInterface<FrenchLabel> {
protected:
    // The language is overridden before the strings are dropped, so the next lookup loads them for
    // French. The destructor does the same in reverse spirit: it clears the override and drops the
    // French strings, so later tests do not inherit them.
    MenuManagerTemplateFrench() {
        engine::Device::SetLanguageOverride(engine::SystemLanguage::French);
        Localisation::Unload();
    }
    ~MenuManagerTemplateFrench() override {
        engine::Device::SetLanguageOverride(std::nullopt);
        Localisation::Unload();
    }
};

TEST_P(MenuManagerTemplateFrench, PanelLabelsSpeakTheDeviceLanguage) {
    testing_support::LogCapture log;
    Load();
    engine::Object& panel = *(Menu().*GetParam().panel);
    // The listed panels start hidden, so the one under test is switched on and given a frame in
    // which its labels can set their text.
    panel.SetActive(true);
    Frames(1);
    engine::Object* label = At(panel, GetParam().path);
    ASSERT_NE(label, nullptr) << GetParam().path;
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, GetParam().text);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuManagerTemplateFrench,
    testing::Values(FrenchLabel{&MenuManager::GamePause, "Card/Title", "Pause"},
                    FrenchLabel{&MenuManager::GamePause, "Card/Resume/Label", "Reprendre"},
                    FrenchLabel{&MenuManager::GamePause, "Card/Music/Label", "Musique"},
                    FrenchLabel{&MenuManager::Gameover, "Card/TryAgain/Label", "Réessayer"},
                    FrenchLabel{&MenuManager::GameFinish, "Card/Title", "Niveau terminé !"},
                    FrenchLabel{&MenuManager::Loading, "Title", "Chargement"}),
    // A name from the label's path and place in the list: a member pointer prints as raw bytes.
    [](const auto& info) {
        std::string name;
        // GoogleTest does not accept slashes in a test name, so just letters and digits are kept:
        // "Card/Resume/Label" at index 1 becomes "CardResumeLabel1". The index is needed because
        // "Card/Title" occurs twice, as cases 0 and 4. The cast keeps isalnum defined for
        // characters with a negative value.
        for (const char* c = info.param.path; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name + std::to_string(info.index);
    });

}  // namespace
