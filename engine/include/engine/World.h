// The running game world: its objects, the frame, timed calls, routines, scenes and the pool.
//
// One frame (Step):
//   devices -> clock -> fixed steps (FixedUpdate, physics) -> Start -> Update
//   -> timed calls -> routines -> LateUpdate -> destructions -> scene switch
//   -> render and OnGUI -> end-of-frame routines
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Object.h"
#include "engine/ObjectPool.h"
#include "engine/SceneManager.h"
#include "engine/System.h"
#include "engine/Time.h"

namespace engine {

namespace detail {
class RoutineScheduler;
class InvokeScheduler;
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world game code runs in (the most recently created one).
    static World& Current();
    static World* CurrentOrNull();

    // --- Objects -------------------------------------------------------------------------
    /// A new, empty, active object; under `parent` when given (local placement at the origin).
    Object* CreateObject(std::string name = "Object", Transform* parent = nullptr);
    /// A new template object: kept across scene loads, never awake, never found by searches.
    Object* CreateTemplate(std::string name);
    /// Copies an object or template with its children and scene-set fields. Awake and OnEnable
    /// run inside this call when the copy is active; Start waits for the frame.
    Object* Instantiate(const Object& source, Transform* parent = nullptr);
    /// Same, placed at a world position and rotation before any hook runs.
    Object* Instantiate(const Object& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// A copy whose root is left inactive: no hook runs until the caller activates it.
    Object* InstantiateInactive(const Object& source, Transform* parent = nullptr);
    /// A copy that is itself a template root (for templates built from other templates).
    Object* CopyAsTemplate(const Object& source);
    /// Marks an object (and its children) for destruction at the end of the frame, or after
    /// `delay` seconds of game time.
    void Destroy(Object* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    /// Keeps a root object (re-rooting it first) alive across scene loads.
    void DontDestroyOnLoad(Object* object);

    // --- Searches (active objects only, in creation order, none pending destruction) -------
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && IsSearchable(*c))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && IsSearchable(*c))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// Behaviour components on active objects that implement T (the listener broadcast set).
    template <class T>
    std::vector<T*> FindBehavioursImplementing() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && c->IsBehaviour() && IsSearchable(*c))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// The first active object with this exact name.
    Object* Find(std::string_view name) const;
    std::vector<Object*> FindWithTag(std::string_view tag) const;
    /// Every live scene object (active or not), in creation order.
    std::vector<Object*> AllObjects() const;

    // --- The frame --------------------------------------------------------------------------
    /// Runs one whole frame of `unscaledDelta` real seconds.
    void Step(float unscaledDelta);
    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    /// Plugs a module into the frame; it must outlive the world or be removed first.
    void AddSystem(System* system);
    void RemoveSystem(System* system);
    /// The world's own module of type T (constructed from the world on first use).
    template <class T>
    T& GetSystem() {
        for (auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto owned = std::make_unique<T>(*this);
        T& system = *owned;
        ownedSystems_.push_back(std::move(owned));
        AddSystem(&system);
        return system;
    }
    /// The world's own module of type T, or null when none was made yet.
    template <class T>
    T* FindSystem() const {
        for (auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Puts the transforms written since the last call (their children moved with them) in
    /// `out` and clears the list; the two swap storage, so a steady caller never allocates.
    /// Physics uses it to refresh only what moved.
    void TakeMovedTransforms(std::vector<Ref<Transform>>& out);
    /// Tells every component the application went to the background or came back.
    void NotifyApplicationPause(bool paused);

    LayerTable& Layers() { return layers_; }
    SceneManager& Scenes() { return *scenes_; }
    ObjectPool& Pool() { return *pool_; }

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    bool IsSearchable(const Component& c) const {
        const Object& o = c.GetObject();
        return o.ActiveInHierarchy() && !o.IsPendingDestroy() && !c.IsPendingDestroy();
    }
    Object* NewObject(std::string name, bool isTemplate);
    enum class CopyMode { AsSource, Inactive, Template };
    Object* Clone(const Object& source, Transform* parent, const Vec3* position, const Quat* rotation, CopyMode mode);
    void Register(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void QueueStart(Component& c);
    void RunStartPass();
    void RunPhase(std::vector<Component*>& list, bool Component::*skips, void (Component::*hook)());
    void FixedSteps();
    void ProcessDestructions();
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void Teardown(Component& c);
    void Compact();
    void UnloadScene();
    void BeginSceneBuild();
    void EndSceneBuild();


    Clock clock_;
    LayerTable layers_;
    std::vector<Object*> objects_;     // scene objects in creation order; the world owns them
    std::vector<Object*> templates_;
    std::vector<Component*> components_;  // scene components in creation order
    // Destroyed this frame; freed by Compact() once no list refers to them.
    std::vector<Object*> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> updates_, lateUpdates_, fixedUpdates_, guis_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct DelayedDestroy {
        Ref<Object> object;
        Ref<Component> component;
        float due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Transform>> movedTransforms_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<System>> ownedSystems_;
    std::unique_ptr<detail::RoutineScheduler> routines_;
    std::unique_ptr<detail::InvokeScheduler> invokes_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<ObjectPool> pool_;
    std::uint64_t nextSerial_ = 1;
    float fixedAccumulator_ = 0;
    bool buildingScene_ = false;
    size_t sceneBuildStart_ = 0;
    bool needsCompact_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
