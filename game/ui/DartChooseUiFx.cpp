// Its removal hands the waiting actions on to the dart button manager.
#include "ui/DartChooseUiFx.h"

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/DartButtonManager.h"

namespace {
// Start places the mark and plays the first sound; Hit adds the impact's sound, effect and shake
// and schedules the object's removal. The waiting menu actions are released in OnDisable, so
// disabling the effect before it hits releases them too.
constexpr float kVolume = 0.6f;
constexpr float kShakeTime = 0.1f, kShakeSpeed = 60, kShakeSize = 1;
}  // namespace

void DartChooseUiFx::Start() {
    PlaceAtPointer();
    SoundManager::PlaySfx(startSound, kVolume);
}

void DartChooseUiFx::PlaceAtPointer() {
    engine::RectTransform* mark = pointerMark.Get();
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    const auto pointer = engine::Input::PointerPosition();
    if (!mark || !canvas || !pointer) return;
    // Both anchors go to the (0, 0) corner, so the position below counts from there, whatever
    // anchors the template had.
    mark->anchorMin = mark->anchorMax = {0, 0};
    mark->anchoredPosition = canvas->ScreenToCanvas(*pointer);
}

void DartChooseUiFx::Hit() {
    SoundManager::PlaySfx(hitSound, kVolume);
    if (const engine::Object* fx = hitFX.Get()) GetWorld().Instantiate(*fx, GetTransform().Position(), engine::Quat{});
    if (engine::Camera* camera = engine::Camera::Main()) camera->Shake(kShakeTime, kShakeSpeed, kShakeSize);
    // The delay keeps the effect on screen after the impact and holds the actions back equally
    // long, 0.15 seconds by default.
    GetWorld().Destroy(&GetObject(), callFunctionDelay);
}

void DartChooseUiFx::OnDisable() {
    if (DartButtonManager* manager = DartButtonManager::Instance.Get()) manager->CallButtonAction();
}

ENGINE_CLASS(DartChooseUiFx, engine::Behaviour) {
    FIELD(callFunctionDelay);
    FIELD(hitFX);
    FIELD(startSound);
    FIELD(hitSound);
    FIELD(pointerMark);
    METHOD(Hit);
}
