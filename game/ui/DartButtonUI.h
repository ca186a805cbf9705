// A menu button whose action waits for the dart impact effect to land.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class DartButtonUI : public engine::Behaviour {
public:
    /// Receives the action.
    engine::Ref<engine::Object> target;
    /// The method called on `target`.
    std::string message = "Message";
    /// The argument sent with it.
    bool setValue = false;

    /// Starts the effect; the action follows when it ends.
    void OnClick();
    /// Sends the action (once) and stops listening.
    void CallFunction();

protected:
    void Start() override;
    void OnDestroy() override;
};
