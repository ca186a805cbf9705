// One conversation at a time; the spot that opened it gets its closing steps at the end.
#include "dialog/DialogManager.h"

#include "audio/SoundManager.h"
#include "contracts/IFader.h"
#include "dialog/DialogPlayerImages.h"
#include "dialog/DialogUITrigger.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "gameflow/GameManager.h"

// Runs one conversation at a time, from the spot that opens it to its closing steps. StartDialog
// copies the lines and shows the first through Next; confirm presses found in Update, or direct
// calls, then lead back to Next, which completes the typing, moves on a line or hands over to
// Skip. Skip is the single way out, for a finished conversation as well as one cut short. The flag
// isWorking gates all of this, and DialogHandler reads it with currentDialog to know when its own
// line must go.
engine::Ref<DialogManager> DialogManager::Instance;

namespace {

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

void Paint(const engine::Ref<engine::Image>& image, const engine::Asset<engine::Sprite>& sprite, engine::Color color) {
    engine::Image* picture = image.Get();
    if (!picture) return;
    picture->sprite = sprite;
    picture->color = color;
}

}  // namespace

void DialogManager::Start() {
    Instance = this;
    Show(Panel, false);
}

void DialogManager::Update() {
    if (isWorking && ConfirmPressed()) Next();
}

// A tap counts wherever it lands, even on a button, so one tap can reach Next twice in a frame;
// Next drops the second call.
bool DialogManager::ConfirmPressed() {
    using engine::KeyCode;
    namespace input = engine::Input;
    if (input::KeyPressed(KeyCode::Return) || input::KeyPressed(KeyCode::KeypadEnter) ||
        input::KeyPressed(KeyCode::Space) || input::ActionPressed("jump"))
        return true;
    for (const engine::PointerEvent& e : input::PointerEvents())
        if (e.phase == engine::PointerPhase::Down) return true;
    return false;
}

void DialogManager::StartDialog(const std::vector<Dialogs>& _dialog, engine::Object* obj, bool _disableWhenDone,
                                bool _isFinishLevel, bool _hideIconImage, DialogUITrigger* _currentTrigger) {
    engine::Log::Info("StartDialog", &GetObject());
    if (isWorking) return;
    Show(Panel, true);
    const GameManager* game = GameManager::Instance.Get();
    const IPlayer* hero = game ? game->Player() : nullptr;
    const DialogPlayerImages* images = DialogPlayerImages::Instance.Get();
    const PlayerImage* set = hero && images ? images->GetListImage(hero->CharacterID()) : nullptr;
    // Without a hero or a matching set, an empty PlayerImage replaces the portraits left from the
    // previous conversation.
    currentPlayerImages = set ? *set : PlayerImage{};
    dialogs = _dialog;
    totalDialogs = static_cast<int>(dialogs.size());
    currentDialog = 0;
    talkingGuy = obj;
    disableWhenDone = _disableWhenDone;
    isFinishLevel = _isFinishLevel;
    hideSmallFaceIcon = _hideIconImage;
    currentTrigger = _currentTrigger;
    isWorking = true;
    // Clears the frame guard so the opening Next is accepted even if a press was already taken
    // this frame. That Next then records the frame, so the press that opened the conversation
    // cannot also complete its first line.
    lastPressFrame_ = UINT64_MAX;
    Next();
}

void DialogManager::Next() {
    if (!isWorking) return;
    const std::uint64_t frame = engine::Time::FrameCount();
    if (frame == lastPressFrame_) return;
    lastPressFrame_ = frame;
    if (TextTyper* typer = currentDialogue.Get(); typer && !typer->IsDone()) {
        typer->Finish();
        return;
    }
    // currentDialog is already one past the line on screen. With two lines it is 2 while the
    // second shows, so the press after its typing ends the conversation; an empty list ends inside
    // StartDialog.
    if (currentDialog >= totalDialogs) {
        Skip();
        return;
    }
    const Dialogs& line = dialogs[static_cast<size_t>(currentDialog)];
    const engine::Color lit = engine::Color::White();
    // A line without a left portrait shows the hero who plays, whichever was picked.
    const engine::Asset<engine::Sprite>& left = line.leftIcon.path.empty() ? currentPlayerImages.Normal : line.leftIcon;
    Paint(leftIconImage, left, line.isLeftFirst ? lit : colorNoTalk);
    Paint(rightIconImage, line.rightIcon, line.isLeftFirst ? colorNoTalk : lit);
    ShowLine(line);
    ++currentDialog;
}

void DialogManager::ShowLine(const Dialogs& line) {
    if (TextTyper* old = currentDialogue.Get()) GetWorld().Destroy(&old->GetObject());
    // Stays null when the side has no template or typewriter, so the next press moves straight on
    // instead of waiting for typing.
    currentDialogue = nullptr;
    const engine::Object* side = line.isLeftFirst ? LeftDialog.Get() : RightDialog.Get();
    if (!side) {
        engine::Log::Warning("The dialog panel has no typewriter template for the " +
                                 std::string(line.isLeftFirst ? "left" : "right") + " side",
                             &GetObject());
    } else {
        engine::Object* typed = GetWorld().Instantiate(*side, Container.Get());
        typed->SetActive(true);
        if (TextTyper* typer = typed->GetComponent<TextTyper>()) {
            typer->Init(line.messages);
            currentDialogue = typer;
        }
    }
    SoundManager::PlaySfx(line.soundMessages);
}

void DialogManager::Skip() {
    if (!isWorking) return;
    engine::Log::Info("Finish Dialog", &GetObject());
    // Cleared before anything else is touched: a repeated Skip returns early, and lines disabled
    // with the panel below already see the conversation as over.
    isWorking = false;
    currentDialog = 0;
    if (TextTyper* typer = currentDialogue.Get()) GetWorld().Destroy(&typer->GetObject());
    currentDialogue = nullptr;
    DialogUITrigger* trigger = currentTrigger.Get();
    engine::Object* guy = talkingGuy.Get();
    // A spot that hides itself does so after its closing steps, which take time when a boss wakes.
    const bool spotHidesItself = trigger && guy && disableWhenDone && &trigger->GetObject() == guy;
    if (trigger) trigger->CloseTalk(spotHidesItself);
    if (GameManager* game = GameManager::Instance.Get()) game->State = GameManager::GameState::Playing;
    // Also switches the object on when disableWhenDone is false.
    if (guy && !spotHidesItself) guy->SetActive(!disableWhenDone);
    if (isFinishLevel) {
        if (IFader* fader = IFader::ScreenFader.Get()) fader->Show(1);
        if (GameManager* game = GameManager::Instance.Get()) game->GameFinish(0);
    }
    Show(Panel, false);
}

ENGINE_CLASS(DialogManager, engine::Behaviour) {
    // StartDialog overwrites hideSmallFaceIcon, so a value set through that field lasts only until
    // the first conversation.
    FIELD(Panel);
    FIELD(Container);
    FIELD(leftIconImage);
    FIELD(rightIconImage);
    FIELD(colorNoTalk);
    FIELD(hideSmallFaceIcon);
    FIELD(RightDialog);
    FIELD(LeftDialog);
    METHOD(Next);
    METHOD(Skip);
    VALUE(isWorking);
    VALUE(currentDialog);
    VALUE(totalDialogs);
}
