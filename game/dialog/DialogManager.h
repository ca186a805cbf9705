// The conversation panel: two portraits and a line typed on the speaking side, one line a press.
#pragma once

#include <cstdint>
#include <vector>

#include "dialog/Dialogs.h"
#include "dialog/TextTyper.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/ui/Image.h"

class DialogUITrigger;

class DialogManager : public engine::Behaviour {
public:
    static engine::Ref<DialogManager> Instance;

    engine::Ref<engine::Object> Panel;
    /// Parent of the typed line.
    engine::Ref<engine::Transform> Container;
    engine::Ref<engine::Image> leftIconImage;
    engine::Ref<engine::Image> rightIconImage;
    /// Tint of the silent side's portrait.
    engine::Color colorNoTalk = engine::Color::White();
    bool hideSmallFaceIcon = false;
    std::vector<Dialogs> dialogs;
    /// Index of the next line.
    int currentDialog = 0;
    int totalDialogs = 0;
    /// A conversation runs.
    bool isWorking = false;
    /// The speaking hero's portraits, when the scene has a set for it.
    PlayerImage currentPlayerImages;
    engine::Ref<engine::Object> talkingGuy;
    bool disableWhenDone = true;
    bool isFinishLevel = false;
    engine::Ref<DialogUITrigger> currentTrigger;
    /// Typewriter templates of the two sides.
    engine::Ref<engine::Object> RightDialog;
    engine::Ref<engine::Object> LeftDialog;
    /// The typewriter on screen.
    engine::Ref<TextTyper> currentDialogue;

    /// Opens the panel with `_dialog`; ignored while a conversation runs.
    void StartDialog(const std::vector<Dialogs>& _dialog, engine::Object* obj, bool _disableWhenDone,
                     bool _isFinishLevel, bool _hideIconImage, DialogUITrigger* _currentTrigger);
    /// A line still typing shows whole; else the next line, or the end after the last.
    void Next();
    /// Ends the conversation and runs the spot's closing steps.
    void Skip();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowLine(const Dialogs& line);
    /// The confirm keys, the pad's A or a tap anywhere went down this frame.
    static bool ConfirmPressed();

    /// The frame of the last press taken, so a tap on the next button counts once.
    std::uint64_t lastPressFrame_ = UINT64_MAX;
};
