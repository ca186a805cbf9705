// Scene objects: a name, tag, layer, active flag, transform and an ordered list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class World;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer number 0..31; a change takes effect at once for physics filtering.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake and OnEnable inside this call; activating an active object runs nothing.
    void SetActive(bool active);
    /// True for the objects held by templates: never awake, never found by scene searches.
    bool IsTemplate() const { return isTemplate_; }
    /// True once marked for destruction (it still exists until the end of the frame).
    bool IsPendingDestroy() const { return pendingDestroy_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }
    Id GetId() const { return id_; }

    /// Adds a component; on an active object its Awake and OnEnable run inside this call,
    /// so the caller can configure it before its Start.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component), ClassOf<T>());
        return raw;
    }
    /// Adds a component of a registered class.
    Component* AddComponent(const ClassInfo& cls);

    /// The first component that is (or implements) T, disabled ones included; this object only.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Every component that is (or implements) T, in component order.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Components of type T on this object and all descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        for (Transform* t : transform_.Descendants()) {
            Object& o = t->GetObject();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            for (T* c : o.GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        for (Transform* t : transform_.Descendants()) {
            Object& o = t->GetObject();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (T* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->GetObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// The game-logic components only (no engine parts), in component order.
    std::vector<Component*> Behaviours() const;

    /// Calls the named method on every component that has it; missing methods are no error.
    /// Not delivered while the object is inactive; disabled components receive it.
    void SendMessage(std::string_view method, const MethodArg& arg = {});

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend Id detail::IdOf(const Object*);

    Object(World& world, std::string name, bool isTemplate);
    void Attach(std::unique_ptr<Component> component, const ClassInfo& cls);
    void RefreshActive();
    void OnHierarchyChanged();

    World& world_;
    Id id_;
    std::uint64_t serial_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    bool dead_ = false;  // torn down, waiting to be freed
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
