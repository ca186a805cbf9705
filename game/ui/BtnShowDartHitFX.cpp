// The impact is made under the button at the pointer; a second press restarts the wait.
#include "ui/BtnShowDartHitFX.h"

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

// A click spawns the impact effect and schedules CallFunction, which sends the configured message
// to the target. The effect and the message are independent: without an effect template the call
// still goes out.
void BtnShowDartHitFX::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->AddClick(&GetObject(), "OnClick");
}

void BtnShowDartHitFX::OnClick() {
    if (const engine::Object* fx = dartFX.Get()) {
        engine::Object* made = GetWorld().Instantiate(*fx, &GetTransform());
        if (const auto pointer = engine::Input::PointerPosition())
            made->GetTransform().SetPosition({pointer->x, pointer->y, 0});
    }
    // With the default 0.25 seconds, clicks at 0 and 0.1 send one message, at 0.35.
    CancelInvoke("CallFunction");
    Invoke("CallFunction", timeCallFunction);
}

void BtnShowDartHitFX::CallFunction() {
    if (engine::Object* receiver = targetScript.Get()) receiver->SendMessage(functionCall);
}

// A button disabled during the wait sends nothing.
void BtnShowDartHitFX::OnDisable() { CancelInvoke("CallFunction"); }

ENGINE_CLASS(BtnShowDartHitFX, engine::Behaviour) {
    FIELD(dartFX);
    FIELD(targetScript);
    FIELD(timeCallFunction);
    FIELD(functionCall);
    METHOD(OnClick);
    METHOD(CallFunction);
}
