// Component state changes and the per-component routine and timed-call API.
#include "engine/Component.h"

#include "InvokeScheduler.h"
#include "RoutineScheduler.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// Forwards a component's state changes, routines and timed calls to its object's world, and calls
// its methods by name. SetEnabled has the world activate or deactivate the component only while
// its object is active. Routines and timed calls go to the world's two schedulers with the
// component as their owner, so they need an object that belongs to a world.
Component::~Component() { detail::ComponentSlots::Instance().Remove(id_); }

Transform& Component::GetTransform() const { return object_->GetTransform(); }
World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored before this test, so a change made while the object is inactive is
    // remembered, though the world is not told of it here.
    if (!object_ || !object_->ActiveInHierarchy() || pendingDestroy_) return;
    if (enabled)
        GetWorld().ActivateComponent(*this);
    else
        GetWorld().DeactivateComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

bool Component::IsPendingDestroy() const { return pendingDestroy_ || (object_ && object_->IsPendingDestroy()); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().routines_->Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle routine) { GetWorld().routines_->Stop(*this, routine); }
void Component::StopAllRoutines() {
    if (!routines_.empty()) GetWorld().routines_->StopAll(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    GetWorld().invokes_->Schedule(*this, method, delay, 0, false);
}
void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    GetWorld().invokes_->Schedule(*this, method, delay, period, true);
}
void Component::CancelInvoke(std::string_view method) { GetWorld().invokes_->Cancel(*this, &method); }
void Component::CancelInvoke() { GetWorld().invokes_->Cancel(*this, nullptr); }

bool Component::SendToSelf(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = class_->FindMethod(method);
    // A missing method gives false without a log line, while an argument of the wrong type is
    // logged as well.
    if (!m) return false;
    // An argIndex of 0 skips the type check, so such a method is called whatever the argument
    // holds.
    if (m->argIndex != 0 && static_cast<int>(arg.index()) != m->argIndex) {
        Log::Error("Cannot call " + class_->name + "." + std::string(method) + ": the argument has the wrong type",
                   object_);
        return false;
    }
    m->call(*this, arg);
    return true;
}

}  // namespace engine
