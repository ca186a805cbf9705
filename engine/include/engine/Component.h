// Components: the parts of an object that the engine creates, calls every frame and destroys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"

namespace engine {

class Object;
class Transform;
class World;

/// Base of every component. Engine parts (colliders, renderers, ...) derive from it directly;
/// game logic derives from Behaviour.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    /// The registry entry of this component's class.
    const ClassInfo& Class() const { return *class_; }
    /// True for game logic (Behaviour), false for engine parts.
    virtual bool IsBehaviour() const { return false; }

    bool Enabled() const { return enabled_; }
    /// Enabling runs OnEnable (and later Start) when the object is active; disabling runs OnDisable.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// True once the component or its object has been marked for destruction.
    bool IsPendingDestroy() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

    /// Starts a routine; it runs at once up to its first wait. Refused on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component; safe from inside that routine.
    void StopRoutine(RoutineHandle routine);
    /// Stops every routine this component started.
    void StopAllRoutines();

    /// Calls the method named `method` after `delay` seconds of game time (never inside this call).
    void Invoke(std::string_view method, float delay);
    /// Calls `method` after `delay`, then every `period` seconds, at most once a frame.
    void InvokeRepeating(std::string_view method, float delay, float period);
    /// Cancels this component's pending calls of `method`.
    void CancelInvoke(std::string_view method);
    /// Cancels every pending call of this component.
    void CancelInvoke();

    /// Calls the method of that name on this component alone; a missing method is no error.
    bool SendToSelf(std::string_view method, const MethodArg& arg = {});

protected:
    /// Once, when the object first becomes active in the hierarchy.
    virtual void Awake() {}
    /// Each time the component becomes enabled on an active object.
    virtual void OnEnable() {}
    /// Once, before the first Update, when enabled on an active object.
    virtual void Start() {}
    virtual void Update() { skipsUpdate_ = true; }
    virtual void LateUpdate() { skipsLateUpdate_ = true; }
    /// Once per fixed physics step.
    virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
    /// Immediate-mode interface drawing, once per rendered frame.
    virtual void OnGUI() { skipsGui_ = true; }
    virtual void OnDisable() {}
    /// When the component or its object is destroyed (only if Awake ran).
    virtual void OnDestroy() {}
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Object;
    friend class World;
    friend class detail::RoutineScheduler;

    Object* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    Id id_;
    std::uint64_t serial_ = 0;  // creation order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool pendingDestroy_ = false;
    bool queuedForStart_ = false;
    bool dead_ = false;  // torn down, waiting to be freed
    // Set by the base hooks so the frame drops components that do not override them.
    bool skipsUpdate_ = false, skipsLateUpdate_ = false, skipsFixedUpdate_ = false, skipsGui_ = false;
    std::vector<detail::RoutineState*> routines_;

    friend Id detail::IdOf(const Component*);
};

/// Base of game-logic components.
class Behaviour : public Component {
public:
    bool IsBehaviour() const override { return true; }
};

}  // namespace engine

#include "engine/Object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
}  // namespace engine
