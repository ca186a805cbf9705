// Keys or pad hide the touch controls so they don't cover the level; a finger brings them back.
#include "ui/OnScreenControls.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace {
engine::CanvasGroup* GroupOn(engine::Object& object) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) return group;
    return object.AddComponent<engine::CanvasGroup>();
}
}  // namespace

void OnScreenControls::Awake() { group_ = GroupOn(GetObject()); }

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
    if (!group_) group_ = GroupOn(GetObject());
    engine::CanvasGroup* group = group_.Get();
    const float target = shown_ ? 1.0f : 0.0f;
    const float step = fadeSpeed * engine::Time::UnscaledDeltaTime();
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
    // Hidden controls neither take nor block presses, so the mouse reaches what lies beneath.
    group->interactable = shown_;
    group->blocksRaycasts = shown_;
}

ENGINE_CLASS(OnScreenControls, engine::Behaviour) { FIELD(fadeSpeed); }
