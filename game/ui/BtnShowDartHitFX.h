// A button that shows a dart impact where it is pressed and calls a method a moment later.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class BtnShowDartHitFX : public engine::Behaviour {
public:
    engine::Ref<engine::Object> dartFX;
    /// Receives the call.
    engine::Ref<engine::Object> targetScript;
    float timeCallFunction = 0.25f;
    std::string functionCall = "Play";

    void OnClick();
    /// Sends `functionCall` to the target; a missing method is no error.
    void CallFunction();

protected:
    void Start() override;
    void OnDisable() override;
};
