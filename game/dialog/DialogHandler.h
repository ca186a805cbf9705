// A single line set up by the scene: typed on its side, the next press goes on, skip ends it all.
// Shown during a conversation, it goes with the conversation's next press or its end.
#pragma once

#include <string>

#include "audio/SoundManager.h"
#include "dialog/TextTyper.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class DialogHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Object> RightDialog;
    engine::Ref<engine::Object> LeftDialog;
    SoundManager::Clip nextSound;
    SoundManager::Clip skipSound;
    /// Parent of the typed line.
    engine::Ref<engine::Transform> messageContainer;
    /// The line shows on the right.
    bool isRightTop = false;
    std::string messages;
    /// Lines shown so far.
    int currentMessage = 0;
    engine::Ref<TextTyper> currentTyper;
    SoundManager::Clip soundMessages;

    void Init(const std::string& _message, bool _isRightTop, const SoundManager::Clip& _soundMessages);
    /// Shows the line the first time; then hands on to the conversation and goes.
    void Next();
    /// Ends the conversation and goes.
    void Skip();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// The conversation's line index when this line showed.
    int shownWithLine_ = 0;
};
