// The scene-wide bridge from the on-screen buttons to the hero, and the controls it shows.
#include "player/ControllerInput.h"

#include <string>

#include "contracts/IMenuManager.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "gameflow/LevelMapType.h"
#include "player/Player.h"
#include "player/PlayerKeyboard.h"

// Passes button calls to the scene's hero through PlayerCommands, which Start looks up.
// WhilePlaying drops a call unless the game is in its Playing state and a hero exists. The two
// held flags link the move buttons with Update, which repeats the held direction each frame until
// StopMove clears both. Update also refreshes the power count and reads the restart and pause
// keys.
engine::Ref<ControllerInput> ControllerInput::Instance;

namespace {
void Show(const engine::Ref<engine::Object>& object, bool on) {
    // A control that is not set is skipped, so a scene may leave some out.
    if (engine::Object* o = object.Get()) o->SetActive(on);
}
}  // namespace

bool ControllerInput::IsPlaying() {
    const GameManager* game = GameManager::Instance.Get();
    // Without a manager the game counts as not playing, and input is dropped.
    return game && game->State == GameManager::GameState::Playing;
}

PlayerCommands* ControllerInput::Commands() { return sceneCommands_.Get(); }

// Args is deduced from both the method and the values, so the types must match exactly: an int
// passed for a bool parameter would not compile.
template <class... Args>
void ControllerInput::WhilePlaying(void (PlayerCommands::*operation)(Args...), Args... args) {
    if (!IsPlaying()) return;
    if (PlayerCommands* player = Commands()) (player->*operation)(args...);
}

void ControllerInput::Awake() { Instance = this; }

void ControllerInput::OnEnable() {
    // A direction still held when this object was switched off must not go on by itself once it is
    // back.
    if (GameManager::Instance) StopMove();
}

void ControllerInput::Start() {
    Player = GetWorld().FindObjectOfType<::Player>();
    const auto implementers = GetWorld().FindBehavioursImplementing<PlayerCommands>();
    // With several implementers in the scene, the first one found gets the commands.
    if (!implementers.empty()) sceneCommands_ = implementers.front();
    if (!Commands()) engine::Log::Error("There are no Player character on scene", &GetObject());

    // At most one of the two layouts is shown; another control type hides both.
    const CONTROLLER controls = LevelMapType::Current(&LevelMapType::controllerType);
    Show(PLATFORM, controls == CONTROLLER::PLATFORM);
    Show(RUNNER, controls == CONTROLLER::RUNNER);
}

void ControllerInput::Update() {
    // Written every frame, so code that changes the count need not tell this class.
    if (engine::Text* text = powerAmount.Get()) text->text = std::to_string(GlobalValue::powerBullet());

    // A held button keeps asserting its direction, so the run resumes after a landing or a hold.
    if (isMovingRight) MoveRight();
    else if (isMovingLeft) MoveLeft();

    // Developer shortcut, present in every build.
    using engine::KeyCode;
    // This one does not check the flow state, unlike the pause below.
    if (engine::Input::KeyHeld(KeyCode::LeftControl) && engine::Input::KeyPressed(KeyCode::R))
        if (IMenuManager* menu = GetWorld().FindObjectOfType<IMenuManager>()) menu->RestartGame();
    // The bound pause key (P) and a pad's Start button work the pause and resume buttons.
    const KeyBindings* keys = PlayerKeyboard::Bindings();
    // A binding of None turns the key off, and without bindings the "pause" action still works.
    const bool pauseKey = keys && keys->keyPause != KeyCode::None && engine::Input::KeyPressed(keys->keyPause);
    if ((pauseKey || engine::Input::ActionPressed("pause")) && IsPlaying())
        if (IMenuManager* menu = GetWorld().FindObjectOfType<IMenuManager>()) menu->Pause();
}

void ControllerInput::MoveLeft() {
    if (!IsPlaying()) return;
    if (PlayerCommands* player = Commands()) player->MoveLeft();
    // Set only after the check above, so a press outside play is not remembered for later.
    isMovingLeft = true;
}

void ControllerInput::MoveRight() {
    if (!IsPlaying()) return;
    if (PlayerCommands* player = Commands()) player->MoveRight();
    // If both flags are set, Update sends only the move to the right, because it tests that flag
    // first.
    isMovingRight = true;
}

// The held flags clear in every state: a button let go while a continue is offered must not
// leave the hero running by itself once play resumes.
void ControllerInput::StopMove() {
    WhilePlaying(&PlayerCommands::StopMove);
    isMovingLeft = false;
    isMovingRight = false;
}

void ControllerInput::FallDown() { WhilePlaying(&PlayerCommands::FallDown); }

void ControllerInput::Jump() { WhilePlaying(&PlayerCommands::Jump); }

void ControllerInput::JumpOff() { WhilePlaying(&PlayerCommands::JumpOff); }

void ControllerInput::MeleeAttack() { WhilePlaying(&PlayerCommands::MeleeAttack); }

void ControllerInput::RangeAttack(bool power) {
    // The mark goes out before the throw, so the hero already has it when RangeAttack reaches him.
    // A power throw leaves the mark as it was.
    if (!power) WhilePlaying(&PlayerCommands::HoldingNormalBullet, true);
    WhilePlaying(&PlayerCommands::RangeAttack, power);
}

void ControllerInput::NoHoldingNormalBullet() {
    // Sent in every flow state, since a release dropped during a pause would leave the mark set
    // when play resumes.
    if (PlayerCommands* player = Commands()) player->HoldingNormalBullet(false);
}

void ControllerInput::Dogge() {
    if (PlayerCommands* player = Commands()) player->Dogge(false);
}

// These four change only what is shown; the matching commands still work when called.
void ControllerInput::TurnJump(bool isOn) { Show(btnJump, isOn); }
void ControllerInput::TurnMelee(bool isOn) { Show(btnMelee, isOn); }
void ControllerInput::TurnRange(bool isOn) { Show(btnRange, isOn); }
void ControllerInput::TurnDash(bool isOn) { Show(btnDash, isOn); }

ENGINE_CLASS(ControllerInput, engine::Behaviour) {
    FIELD(powerAmount);
    FIELD(PLATFORM);
    FIELD(RUNNER);
    FIELD(btnJump);
    FIELD(btnMelee);
    FIELD(btnRange);
    FIELD(btnDash);
    METHOD(MoveLeft);
    METHOD(MoveRight);
    METHOD(StopMove);
    METHOD(FallDown);
    METHOD(Jump);
    METHOD(JumpOff);
    METHOD(MeleeAttack);
    METHOD(RangeAttack);
    METHOD(NoHoldingNormalBullet);
    METHOD(Dogge);
    METHOD(TurnJump);
    METHOD(TurnMelee);
    METHOD(TurnRange);
    METHOD(TurnDash);
}
