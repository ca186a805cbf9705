// The first Next types the line; every later one advances the running conversation.
#include "dialog/DialogHandler.h"

#include "dialog/DialogManager.h"
#include "engine/World.h"

void DialogHandler::Init(const std::string& _message, bool _isRightTop, const SoundManager::Clip& _soundMessages) {
    messages = _message;
    isRightTop = _isRightTop;
    soundMessages = _soundMessages;
}

namespace {

// The conversation this line was shown in has ended.
bool ConversationOver() {
    const DialogManager* manager = DialogManager::Instance.Get();
    return manager && !manager->isWorking;
}

int LineOnScreen() {
    const DialogManager* manager = DialogManager::Instance.Get();
    return manager ? manager->currentDialog : 0;
}

}  // namespace

void DialogHandler::Start() {
    shownWithLine_ = LineOnScreen();
    Next();
}

// Whatever moved the conversation on (a key, a tap, a button) takes the line away.
void DialogHandler::Update() {
    if (ConversationOver() || LineOnScreen() != shownWithLine_) GetWorld().Destroy(&GetObject());
}

// The panel closing at the end hides the line before its next update.
void DialogHandler::OnDisable() {
    if (ConversationOver()) GetWorld().Destroy(&GetObject());
}

void DialogHandler::Next() {
    if (currentMessage > 0) {
        if (DialogManager* manager = DialogManager::Instance.Get()) manager->Next();
        GetWorld().Destroy(&GetObject());
        return;
    }
    if (const engine::Object* side = isRightTop ? RightDialog.Get() : LeftDialog.Get()) {
        engine::Object* typed = GetWorld().Instantiate(*side, messageContainer.Get());
        typed->SetActive(true);
        if (TextTyper* typer = typed->GetComponent<TextTyper>()) {
            typer->Init(messages);
            currentTyper = typer;
        }
    }
    SoundManager::PlaySfx(soundMessages);
    isRightTop = !isRightTop;
    ++currentMessage;
    SoundManager::PlaySfx(nextSound);
}

void DialogHandler::Skip() {
    SoundManager::PlaySfx(skipSound);
    if (DialogManager* manager = DialogManager::Instance.Get()) manager->Skip();
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(DialogHandler, engine::Behaviour) {
    FIELD(RightDialog);
    FIELD(LeftDialog);
    FIELD(nextSound);
    FIELD(skipSound);
    FIELD(messageContainer);
    FIELD(isRightTop);
    FIELD(messages);
    FIELD(soundMessages);
    METHOD(Next);
    METHOD(Skip);
    VALUE(currentMessage);
}
