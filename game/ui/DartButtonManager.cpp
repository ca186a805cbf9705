// The event is shared by every dart-confirmed button of the scene.
#include "ui/DartButtonManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

// Lets one dart-confirmed action run at a time: isWorking is set by SpawnDartFX and cleared by
// CallButtonAction, which then runs the subscribers. A caller subscribes after SpawnDartFX returns
// true, and calls CallButtonAction itself if isWorking is already false. The list is static, so
// entries outlast a manager until their owner unsubscribes.
engine::Ref<DartButtonManager> DartButtonManager::Instance;
std::vector<DartButtonManager::OnActionButton> DartButtonManager::ActionButton;

void DartButtonManager::Start() { Instance = this; }

bool DartButtonManager::SpawnDartFX() {
    if (isWorking) return false;
    isWorking = true;
    engine::Vec3 at{};
    const engine::Camera* camera = engine::Camera::Main();
    // Without a camera or a pointer the effect appears at the world's origin.
    if (const auto pointer = engine::Input::PointerPosition(); camera && pointer) at = camera->ScreenToWorld(*pointer);
    at.z = 0;
    if (const engine::Object* fx = dartUiFx.Get()) {
        GetWorld().Instantiate(*fx, at, engine::Quat{});
    } else {
        engine::Log::Warning("The dart buttons have no impact effect; their actions run at once", &GetObject());
        isWorking = false;
    }
    return true;
}

void DartButtonManager::CallButtonAction() {
    // Cleared before the calls, so an action may start a new effect.
    isWorking = false;
    // Loops over a copy, because subscribers remove themselves from ActionButton while they run.
    const std::vector<OnActionButton> subscribers = ActionButton;
    for (const OnActionButton& s : subscribers)
        if (s.call) s.call();
}

void DartButtonManager::Subscribe(const void* owner, std::function<void()> call) {
    ActionButton.push_back({owner, std::move(call)});
}

void DartButtonManager::Unsubscribe(const void* owner) {
    std::erase_if(ActionButton, [owner](const OnActionButton& s) { return s.owner == owner; });
}

ENGINE_CLASS(DartButtonManager, engine::Behaviour) {
    FIELD(dartUiFx);
    METHOD(CallButtonAction);
    VALUE(isWorking);
}
