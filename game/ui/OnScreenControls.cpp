// Keys or pad hide the touch controls so they don't cover the level; a finger brings them back.
#include "ui/OnScreenControls.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

void OnScreenControls::Awake() {
    group_ = GetObject().GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = GetObject().AddComponent<engine::CanvasGroup>();
}

void OnScreenControls::Update() {
    const auto& events = engine::Input::PointerEvents();
    const bool fingerDown = std::any_of(events.begin(), events.end(), [](const engine::PointerEvent& e) {
        return e.phase == engine::PointerPhase::Down && e.pointerId != engine::kMousePointerId;
    });
    if (fingerDown) {
        shown_ = true;
    } else if (engine::Input::AnyKey() && engine::Input::ActivePointers().empty()) {
        shown_ = false;  // a key or a pad button
    }
    const float target = shown_ ? 1.0f : 0.0f;
    const float step = fadeSpeed * engine::Time::UnscaledDeltaTime();
    group_->alpha = group_->alpha < target ? std::min(target, group_->alpha + step) : std::max(target, group_->alpha - step);
    // Hidden controls neither take nor block presses, so the mouse reaches what lies beneath.
    group_->interactable = shown_;
    group_->blocksRaycasts = shown_;
}

ENGINE_CLASS(OnScreenControls, engine::Behaviour) { FIELD(fadeSpeed); }
