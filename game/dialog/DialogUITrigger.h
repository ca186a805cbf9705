// A conversation spot: the hero walking in freezes play, may wake a boss, and opens the panel;
// the end can hand a key, start the boss, change the music and give the controls back.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "dialog/Dialogs.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Contacts2D.h"

class DialogManager;

class DialogUITrigger : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// The level ends when the conversation ends.
    bool isFinishLevel = false;
    /// The spot's object is hidden when the conversation ends.
    bool disableWhenDone = false;
    /// Entering again starts the talk-again lines.
    bool canTalkAgain = false;
    bool hideSmallFaceIcon = false;
    /// A key is handed over at the end, once.
    bool givePlayerAKey = false;
    SoundManager::Clip soundDetectPlayer;
    std::vector<Dialogs> dialogs;
    std::vector<Dialogs> talkAgainDialogs;
    /// The boss stays hidden until this conversation.
    bool hideBossOnStart = false;
    engine::Ref<engine::Object> showBossEffect;
    SoundManager::Clip bossVisibleSound;
    /// The boss is sent "Play" after the conversation.
    bool activeBoss = false;
    engine::Ref<engine::Object> bossObject;
    bool changeMusic = true;
    SoundManager::Clip music;
    float musicVolume = 0.8f;
    /// Camera limits from the spot: left at x - limitLeftPos, right at x + limitRightPos. They
    /// stay for a boss fight; after any other conversation the earlier limits come back.
    float limitLeftPos = -3;
    float limitRightPos = 7;
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    /// The key template handed over.
    engine::Ref<engine::Object> keyItem;
    /// A bubble (a DialogHandler template) shown in the dialog panel with the first line of the
    /// first conversation; its `messages` is a localisation key. The first press takes it away.
    engine::Ref<engine::Object> introBubble;
    bool isTalk = false;
    bool isTalking = false;
    bool isTakingFinish = false;
    bool isGaveAKey = false;
    bool isFirstTalk = true;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Runs the closing steps.
    void FinishDialog() { CloseTalk(false); }
    /// Runs the closing steps; `hideWhenDone` hides this object once they are done.
    void CloseTalk(bool hideWhenDone);

protected:
    void Start() override;

private:
    engine::Routine EnterCo();
    engine::Routine PanCamera(float leftLimit);
    engine::Routine FinishDialogueCo(bool hideWhenDone);
    /// Freezes the hero and hides the controls (true), or gives them back (false).
    void FreezePlay(bool freeze);
    void ShowIntroBubble(const DialogManager& manager);

    /// The camera's limits before the spot framed its scene.
    float cameraLeft_ = 0, cameraRight_ = 0;
    /// An entry is being handled or a conversation runs: further entries wait for its end.
    bool busy_ = false;
};
