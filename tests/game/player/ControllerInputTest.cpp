// The input bridge's guards and held buttons, and the hero's key and pad polling, frame by frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "player/ControllerInput.h"
#include "player/Player.h"
#include "player/PlayerKeyboard.h"
#include "support/LogCapture.h"
#include "ui/MenuManager.h"

namespace {

using engine::KeyCode;
using State = GameManager::GameState;

// Writes down every command it gets; with `pollKeys` it polls like the hero's frame pass.
class RecordingHero : public engine::Behaviour, public PlayerCommands {
public:
    bool pollKeys = false;
    std::vector<std::string> calls;

    void MoveLeft() override { calls.push_back("MoveLeft"); }
    void MoveRight() override { calls.push_back("MoveRight"); }
    void StopMove() override { calls.push_back("StopMove"); }
    void FallDown() override { calls.push_back("FallDown"); }
    void Jump() override { calls.push_back("Jump"); }
    void JumpOff() override { calls.push_back("JumpOff"); }
    void MeleeAttack() override { calls.push_back("MeleeAttack"); }
    void RangeAttack(bool power) override { calls.push_back(power ? "PowerDart" : "NormalDart"); }
    void HoldingNormalBullet(bool hold) override { calls.push_back(hold ? "Hold" : "Unhold"); }
    void Dogge(bool) override { calls.push_back("Dogge"); }

protected:
    void Update() override {
        if (pollKeys) PlayerKeyboard::Poll(*this);
    }
};

std::string Joined(const std::vector<std::string>& calls) {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
}

// A world with the recording hero; keys and pad events are queued as SDL delivers them.
class ControllerInputFixture : public testing::Test {
protected:
    ControllerInputFixture() {
        engine::Prefs::SetStore(nullptr);
        engine::Time::SetTimeScale(1);
    }
    ~ControllerInputFixture() override {
        engine::Time::SetTimeScale(1);
        engine::Prefs::SetStore(nullptr);
    }

    void Key(KeyCode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
        input.QueueEvent(e);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = kPad;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        input.QueueEvent(e);
    }
    void Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = kPad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        input.QueueEvent(e);
    }
    /// One frame; the hero's commands in it, in order.
    std::string Frame() {
        hero->calls.clear();
        world.Step(1 / 60.0f);
        return Joined(hero->calls);
    }

    static constexpr SDL_JoystickID kPad = 3;
    engine::World world;
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
    RecordingHero* hero = world.CreateObject("Hero")->AddComponent<RecordingHero>();
};

// --- The hero's own key polling ---------------------------------------------------------------

// The hero polls its keys with the defaults object's bindings: WASD-like, Space, J, K, I, and
// keys for the dodge, god and pause buttons that the polling itself leaves alone.
class ControllerInputKeys : public ControllerInputFixture {
protected:
    ControllerInputKeys() { hero->pollKeys = true; }

    KeyBindings& Bind(KeyBindings& keys) {
        keys.keyMoveLeft = KeyCode::A;
        keys.keyMoveRight = KeyCode::D;
        keys.keyMoveDown = KeyCode::S;
        keys.keyJump = KeyCode::Space;
        keys.keyMelee = KeyCode::J;
        keys.keyNormalBullet = KeyCode::K;
        keys.keyPowerBullet = KeyCode::I;
        keys.keyGod = KeyCode::G;
        keys.keyPause = KeyCode::P;
        keys.keyDogge = KeyCode::Q;
        return keys;
    }
    DefaultValue& Defaults() { return static_cast<DefaultValue&>(Bind(*world.CreateObject("Defaults")->AddComponent<DefaultValue>())); }
};

struct KeyCase {
    const char* name;
    KeyCode key;
    const char* onPress;
    const char* whileHeld;
    const char* onRelease;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ControllerInputKeyTable : public ControllerInputKeys, public testing::WithParamInterface<KeyCase> {};

TEST_P(ControllerInputKeyTable, PressHoldAndReleaseGiveTheirCommands) {
    const KeyCase& c = GetParam();
    Defaults();
    Frame();
    Key(c.key, true);
    EXPECT_EQ(Frame(), c.onPress);
    EXPECT_EQ(Frame(), c.whileHeld);
    Key(c.key, false);
    EXPECT_EQ(Frame(), c.onRelease);
    EXPECT_EQ(Frame(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ControllerInputKeyTable,
    testing::Values(KeyCase{"BoundLeft", KeyCode::A, "MoveLeft", "MoveLeft", "StopMove"},
                    KeyCase{"LeftArrow", KeyCode::LeftArrow, "MoveLeft", "MoveLeft", "StopMove"},
                    KeyCase{"BoundRight", KeyCode::D, "MoveRight", "MoveRight", "StopMove"},
                    KeyCase{"RightArrow", KeyCode::RightArrow, "MoveRight", "MoveRight", "StopMove"},
                    KeyCase{"BoundDown", KeyCode::S, "FallDown", "", "StopMove"},
                    KeyCase{"DownArrow", KeyCode::DownArrow, "FallDown", "", "StopMove"},
                    KeyCase{"BoundJump", KeyCode::Space, "Jump", "", "JumpOff"},
                    KeyCase{"UpArrow", KeyCode::UpArrow, "Jump", "", "JumpOff"},
                    KeyCase{"NormalDart", KeyCode::K, "Hold NormalDart", "", "Unhold"},
                    KeyCase{"PowerDart", KeyCode::I, "PowerDart", "", ""},
                    KeyCase{"Melee", KeyCode::J, "MeleeAttack", "", ""},
                    KeyCase{"LIsTheDodgeButtonsToo", KeyCode::L, "", "", ""},
                    KeyCase{"DodgeKeyIsTheButtonsOnly", KeyCode::Q, "", "", ""},
                    KeyCase{"GodKeyIsTheButtonsOnly", KeyCode::G, "", "", ""},
                    KeyCase{"PauseKeyIsReadByNothing", KeyCode::P, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerInputKeys, BothArrowsHeldMoveLeft) {
    Defaults();
    Key(KeyCode::LeftArrow, true);
    Key(KeyCode::RightArrow, true);
    EXPECT_EQ(Frame(), "MoveLeft");
    EXPECT_EQ(Frame(), "MoveLeft");
}

TEST_F(ControllerInputKeys, ReleasingOneDirectionWhileTheOtherIsHeldKeepsMoving) {
    Defaults();
    Key(KeyCode::A, true);
    Key(KeyCode::RightArrow, true);
    Frame();
    Key(KeyCode::A, false);
    EXPECT_EQ(Frame(), "MoveRight");
    Key(KeyCode::D, true);
    Key(KeyCode::RightArrow, false);
    EXPECT_EQ(Frame(), "MoveRight");
}

TEST_F(ControllerInputKeys, BoundKeyAndArrowOfOneActionAreOneControl) {
    Defaults();
    Key(KeyCode::Space, true);
    Key(KeyCode::UpArrow, true);
    EXPECT_EQ(Frame(), "Jump");
    Key(KeyCode::UpArrow, false);
    EXPECT_EQ(Frame(), "JumpOff");  // either one let go cuts the jump
}

TEST_F(ControllerInputKeys, ALevelStartedOnItsOwnUsesTheKeyboardDefaults) {
    Bind(*world.CreateObject("Keys")->AddComponent<DefaultValueKeyboard>());
    Key(KeyCode::D, true);
    EXPECT_EQ(Frame(), "MoveRight");
}

TEST_F(ControllerInputKeys, TheDefaultsObjectWinsOverTheKeyboardDefaults) {
    Defaults().keyJump = KeyCode::W;
    KeyBindings& level = Bind(*world.CreateObject("Keys")->AddComponent<DefaultValueKeyboard>());
    level.keyJump = KeyCode::Space;
    Key(KeyCode::Space, true);
    EXPECT_EQ(Frame(), "");
    Key(KeyCode::W, true);
    EXPECT_EQ(Frame(), "Jump");
}

TEST_F(ControllerInputKeys, WithoutAnyBindingsTheFixedKeysStillWork) {
    Key(KeyCode::A, true);
    Key(KeyCode::UpArrow, true);
    Key(KeyCode::L, true);
    EXPECT_EQ(Frame(), "Jump") << "L dodges through the dodge button, which keeps the cooldown";
}

TEST_F(ControllerInputKeys, ReleasingUpArrowHalfwayUpCutsTheRealHerosJump) {
    Player* player = world.CreateObject("RealHero")->AddComponent<Player>();
    // Polls into the real hero the way its frame pass does.
    struct Poller : engine::Behaviour {
        engine::Ref<Player> hero;
        void Update() override {
            if (Player* p = hero.Get()) PlayerKeyboard::Poll(*p);
        }
    };
    world.CreateObject("Poller")->AddComponent<Poller>()->hero = player;
    Frame();
    ASSERT_GT(player->maxJumpVelocity, player->minJumpVelocity);
    player->velocity.y = player->maxJumpVelocity;
    Key(KeyCode::UpArrow, true);
    Frame();
    Key(KeyCode::UpArrow, false);
    Frame();
    EXPECT_FLOAT_EQ(player->velocity.y, player->minJumpVelocity);
}

struct DartTypeCase {
    const char* name;
    bool hasDefaults;
    DefaultValue::NormalBulletType type;
    bool held;
    bool repeats;
};
void PrintTo(const DartTypeCase& c, std::ostream* os) { *os << c.name; }

class ControllerInputDartType : public ControllerInputKeys, public testing::WithParamInterface<DartTypeCase> {};

TEST_P(ControllerInputDartType, OnlyHoldShootingRepeatsAHeldNormalDart) {
    const DartTypeCase& c = GetParam();
    if (c.hasDefaults) Defaults().normalBulletType = c.type;
    EXPECT_EQ(PlayerKeyboard::RepeatsHeldNormalDart(c.held), c.repeats);
}

using Type = DefaultValue::NormalBulletType;
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerInputDartType,
    testing::Values(DartTypeCase{"HoldShootingHeld", true, Type::HoldShooting, true, true},
                    DartTypeCase{"HoldShootingLetGo", true, Type::HoldShooting, false, false},
                    DartTypeCase{"SinglePressHeld", true, Type::SinglePress, true, false},
                    DartTypeCase{"NoDefaultsObject", false, Type::HoldShooting, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Pads drive the same commands -------------------------------------------------------------

struct PadCase {
    const char* name;
    SDL_GameControllerButton button;
    const char* onPress;
    const char* whileHeld;
    const char* onRelease;
};
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

class ControllerInputPad : public ControllerInputKeys, public testing::WithParamInterface<PadCase> {};

TEST_P(ControllerInputPad, ButtonsGiveTheKeysCommands) {
    const PadCase& c = GetParam();
    Defaults();
    Button(c.button, true);
    EXPECT_EQ(Frame(), c.onPress);
    EXPECT_EQ(Frame(), c.whileHeld);
    Button(c.button, false);
    EXPECT_EQ(Frame(), c.onRelease);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ControllerInputPad,
    testing::Values(PadCase{"DPadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, "MoveLeft", "MoveLeft", "StopMove"},
                    PadCase{"DPadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "MoveRight", "MoveRight", "StopMove"},
                    PadCase{"DPadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, "FallDown", "", "StopMove"},
                    PadCase{"AJumps", SDL_CONTROLLER_BUTTON_A, "Jump", "", "JumpOff"},
                    PadCase{"XSword", SDL_CONTROLLER_BUTTON_X, "MeleeAttack", "", ""},
                    PadCase{"YNormalDart", SDL_CONTROLLER_BUTTON_Y, "Hold NormalDart", "", "Unhold"},
                    PadCase{"RBPowerDart", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PowerDart", "", ""},
                    PadCase{"BIsTheDodgeButtons", SDL_CONTROLLER_BUTTON_B, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

using ControllerInputPadStick = ControllerInputKeys;

TEST_F(ControllerInputPadStick, LeftStickRunsAndLettingGoStops) {
    Stick(SDL_CONTROLLER_AXIS_LEFTX, -32000);
    EXPECT_EQ(Frame(), "MoveLeft");
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // inside the dead zone
    EXPECT_EQ(Frame(), "StopMove");
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 32000);
    EXPECT_EQ(Frame(), "MoveRight");
}

TEST_F(ControllerInputPadStick, StickDownHoldsDownOnceAndUpAgainStops) {
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 32000);
    EXPECT_EQ(Frame(), "FallDown");
    EXPECT_EQ(Frame(), "");
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(Frame(), "StopMove");
}

// --- The on-screen button bridge --------------------------------------------------------------

class ControllerInputBridge : public ControllerInputFixture {
protected:
    ControllerInputBridge() {
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        bridge = world.CreateObject("ControllerInput")->AddComponent<ControllerInput>();
        Frame();
        game->State = State::Playing;
    }

    GameManager* game = nullptr;
    ControllerInput* bridge = nullptr;
};

struct ButtonOperation {
    const char* name;
    std::function<void(ControllerInput&)> press;
    const char* whilePlaying;
    const char* otherwise;
};
void PrintTo(const ButtonOperation& c, std::ostream* os) { *os << c.name; }

class ControllerInputGuards : public ControllerInputBridge, public testing::WithParamInterface<ButtonOperation> {};

TEST_P(ControllerInputGuards, ForwardOnlyWhilePlayingAndDropTheRest) {
    const ButtonOperation& c = GetParam();
    for (State state : {State::Playing, State::Menu, State::Dead, State::Finish, State::Waiting}) {
        SCOPED_TRACE(static_cast<int>(state));
        game->State = state;
        hero->calls.clear();
        c.press(*bridge);
        EXPECT_EQ(Joined(hero->calls), state == State::Playing ? c.whilePlaying : c.otherwise);
        bridge->StopMove();
    }
    // Dropped presses are not queued for later.
    game->State = State::Playing;
    EXPECT_EQ(Frame(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ControllerInputGuards,
    testing::Values(ButtonOperation{"MoveLeft", &ControllerInput::MoveLeft, "MoveLeft", ""},
                    ButtonOperation{"MoveRight", &ControllerInput::MoveRight, "MoveRight", ""},
                    ButtonOperation{"StopMove", &ControllerInput::StopMove, "StopMove", ""},
                    ButtonOperation{"FallDown", &ControllerInput::FallDown, "FallDown", ""},
                    ButtonOperation{"Jump", &ControllerInput::Jump, "Jump", ""},
                    ButtonOperation{"JumpOff", &ControllerInput::JumpOff, "JumpOff", ""},
                    ButtonOperation{"MeleeAttack", &ControllerInput::MeleeAttack, "MeleeAttack", ""},
                    ButtonOperation{"NormalDart", [](ControllerInput& c) { c.RangeAttack(false); }, "Hold NormalDart", ""},
                    ButtonOperation{"PowerDart", [](ControllerInput& c) { c.RangeAttack(true); }, "PowerDart", ""},
                    ButtonOperation{"NoHoldingNormalBullet", &ControllerInput::NoHoldingNormalBullet, "Unhold", "Unhold"},
                    ButtonOperation{"DoggeHasNoGuard", &ControllerInput::Dogge, "Dogge", "Dogge"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerInputBridge, AHeldButtonKeepsAssertingItsDirection) {
    bridge->MoveLeft();
    EXPECT_EQ(Frame(), "MoveLeft");
    EXPECT_EQ(Frame(), "MoveLeft");
    bridge->MoveRight();
    EXPECT_EQ(Frame(), "MoveRight");  // right wins when both are held
}

TEST_F(ControllerInputBridge, LettingGoOfOneOfTwoHeldButtonsStopsBoth) {
    bridge->MoveLeft();
    bridge->MoveRight();
    bridge->StopMove();
    EXPECT_FALSE(bridge->isMovingLeft);
    EXPECT_EQ(Frame(), "");
}

TEST_F(ControllerInputBridge, PausingThroughTheMenuClearsTheHeldDirection) {
    MenuManager* menu = world.CreateObject("Menu")->AddComponent<MenuManager>();
    Frame();
    bridge->MoveRight();
    menu->Pause();
    EXPECT_FALSE(bridge->isMovingRight);
    menu->Pause();
    EXPECT_EQ(Frame(), "");
}

TEST_F(ControllerInputBridge, AButtonLetGoDuringAContinueDoesNotLeaveTheHeroRunning) {
    bridge->MoveRight();
    game->State = State::Waiting;
    bridge->StopMove();
    EXPECT_EQ(Frame(), "");
    game->State = State::Playing;
    EXPECT_EQ(Frame(), "");
}

TEST_F(ControllerInputBridge, TheFlowManagerReachesStopMoveThroughItsFace) {
    bridge->MoveLeft();
    IControllerInput* input = world.FindObjectOfType<IControllerInput>();
    ASSERT_EQ(input, static_cast<IControllerInput*>(bridge));
    input->StopMove();
    EXPECT_FALSE(bridge->isMovingLeft);
    EXPECT_EQ(Frame(), "");
}

TEST_F(ControllerInputBridge, BecomingActiveAgainStopsTheHero) {
    bridge->MoveLeft();
    bridge->GetObject().SetActive(false);
    hero->calls.clear();
    bridge->GetObject().SetActive(true);
    EXPECT_EQ(Joined(hero->calls), "StopMove");
    EXPECT_FALSE(bridge->isMovingLeft);
}

TEST_F(ControllerInputBridge, PublishesItselfAndForwardsToARealHero) {
    EXPECT_EQ(ControllerInput::Instance.Get(), bridge);
    hero->GetObject().SetActive(false);
    Player* player = world.CreateObject("RealHero")->AddComponent<Player>();
    ControllerInput* second = world.CreateObject("Input2")->AddComponent<ControllerInput>();
    Frame();
    EXPECT_EQ(ControllerInput::Instance.Get(), second);
    EXPECT_EQ(second->Player.Get(), player);
    player->IPlay();
    second->MoveLeft();
    EXPECT_EQ(player->input.x, -1);
    second->RangeAttack(false);
    EXPECT_TRUE(player->isHoldNormalBullet);
    second->NoHoldingNormalBullet();
    EXPECT_FALSE(player->isHoldNormalBullet);
}

TEST_F(ControllerInputBridge, ShowsThePowerDartCount) {
    engine::Object* label = world.CreateObject("Power");
    label->AddComponent<engine::RectTransform>();
    bridge->powerAmount = label->AddComponent<engine::Text>();
    GlobalValue::powerBullet(7);
    Frame();
    EXPECT_EQ(bridge->powerAmount->text, "7");
}

TEST_F(ControllerInputBridge, ControlLAndRRestartsThroughTheMenuWhateverTheState) {
    game->GetObject().SetActive(false);  // its own reload shortcut is not under test
    MenuManager* menu = world.CreateObject("Menu")->AddComponent<MenuManager>();
    menu->Loading = world.CreateObject("Loading");
    menu->Loading->SetActive(false);
    Frame();
    Key(KeyCode::R, true);
    Frame();
    EXPECT_FALSE(menu->Loading->ActiveSelf());
    Key(KeyCode::R, false);
    Key(KeyCode::LeftControl, true);
    Frame();
    Key(KeyCode::R, true);
    Frame();
    EXPECT_TRUE(menu->Loading->ActiveSelf());
}

TEST_F(ControllerInputBridge, PadStartPausesAndResumesOnlyWhilePlaying) {
    MenuManager* menu = world.CreateObject("Menu")->AddComponent<MenuManager>();
    menu->GamePause = world.CreateObject("Pause");
    menu->GamePause->SetActive(false);
    Frame();
    game->State = State::Menu;
    Button(SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Button(SDL_CONTROLLER_BUTTON_START, false);
    game->State = State::Playing;
    Frame();
    Button(SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(menu->GamePause->ActiveSelf());
    Button(SDL_CONTROLLER_BUTTON_START, false);
    Frame();
    Button(SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// --- Which controls show ----------------------------------------------------------------------

class ControllerInputControls : public ControllerInputFixture {
protected:
    ControllerInput* Bridge() {
        auto* bridge = world.CreateObject("ControllerInput")->AddComponent<ControllerInput>();
        for (auto* set : {&bridge->PLATFORM, &bridge->RUNNER, &bridge->btnJump, &bridge->btnMelee, &bridge->btnRange, &bridge->btnDash})
            *set = world.CreateObject("Control");
        return bridge;
    }
};

TEST_F(ControllerInputControls, TheLevelMapChoosesPlatformOrRunnerControls) {
    for (CONTROLLER type : {CONTROLLER::PLATFORM, CONTROLLER::RUNNER}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The newest map is the running one.
        world.CreateObject("Map")->AddComponent<LevelMapType>()->controllerType = type;
        ControllerInput* bridge = Bridge();
        Frame();
        EXPECT_EQ(bridge->PLATFORM->ActiveSelf(), type == CONTROLLER::PLATFORM);
        EXPECT_EQ(bridge->RUNNER->ActiveSelf(), type == CONTROLLER::RUNNER);
    }
}

TEST_F(ControllerInputControls, WithoutALevelMapThePlatformControlsShow) {
    ControllerInput* bridge = Bridge();
    Frame();
    EXPECT_TRUE(bridge->PLATFORM->ActiveSelf());
    EXPECT_FALSE(bridge->RUNNER->ActiveSelf());
}

TEST_F(ControllerInputControls, TutorialsHideAndShowSingleButtons) {
    ControllerInput* bridge = Bridge();
    Frame();
    const struct {
        void (ControllerInput::*turn)(bool);
        engine::Ref<engine::Object> ControllerInput::*button;
    } buttons[] = {{&ControllerInput::TurnJump, &ControllerInput::btnJump},
                   {&ControllerInput::TurnMelee, &ControllerInput::btnMelee},
                   {&ControllerInput::TurnRange, &ControllerInput::btnRange},
                   {&ControllerInput::TurnDash, &ControllerInput::btnDash}};
    for (const auto& b : buttons) {
        (bridge->*b.turn)(false);
        EXPECT_FALSE((bridge->*b.button)->ActiveSelf());
        for (const auto& other : buttons) {
            if (&other != &b) {
                EXPECT_TRUE((bridge->*other.button)->ActiveSelf());
            }
        }
        (bridge->*b.turn)(true);
        EXPECT_TRUE((bridge->*b.button)->ActiveSelf());
    }
}

TEST_F(ControllerInputControls, AMissingHeroIsReportedOnceAndButtonsDoNothing) {
    hero->GetObject().SetActive(false);
    testing_support::LogCapture log;
    world.CreateObject("GameManager")->AddComponent<GameManager>()->State = State::Playing;
    ControllerInput* bridge = Bridge();
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There are no Player character on scene"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    bridge->MoveLeft();
    bridge->Jump();
    bridge->Dogge();
    bridge->NoHoldingNormalBullet();
    Frame();
}

}  // namespace
