// Weak handles: references to objects and components that test false once their target is gone.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Component;
class Transform;

/// Slot index plus generation; generation 0 never names anything.
struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const Id&) const = default;
};

namespace detail {

/// Process-wide table of live objects or components; a freed slot bumps its generation.
template <class T>
class SlotTable {
public:
    Id Add(T* target) {
        std::uint32_t index;
        if (!freeSlots_.empty()) {
            index = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
        }
        Slot& slot = slots_[index];
        slot.target = target;
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        return {index, slot.generation};
    }
    void Remove(Id id) {
        if (Find(id) == nullptr) return;
        slots_[id.index].target = nullptr;
        freeSlots_.push_back(id.index);
    }
    T* Find(Id id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    static SlotTable& Instance() {
        static SlotTable table;
        return table;
    }

private:
    struct Slot {
        T* target;
        std::uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
};

using ObjectSlots = SlotTable<Object>;
using ComponentSlots = SlotTable<Component>;

Id IdOf(const Object* object);
Id IdOf(const Component* component);
Transform* TransformOf(Object* object);
Object* OwnerOf(Transform* transform);

}  // namespace detail

/// A weak reference to an object, its transform, a component or an interface a component
/// implements. It tests false, and Get() returns null, once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null converts like a pointer
    Ref(T* target) { Set(target); }  // NOLINT: pointers convert to handles freely
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    /// The target, or null when it no longer exists.
    T* Get() const {
        if constexpr (std::is_same_v<T, Object>) {
            return detail::ObjectSlots::Instance().Find(id_);
        } else if constexpr (std::is_same_v<T, Transform>) {
            Object* owner = detail::ObjectSlots::Instance().Find(id_);
            return owner ? detail::TransformOf(owner) : nullptr;
        } else if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(detail::ComponentSlots::Instance().Find(id_));
        } else {
            return dynamic_cast<T*>(detail::ComponentSlots::Instance().Find(id_));
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    /// The raw id, stable for the target's whole life.
    Id GetId() const { return id_; }

private:
    void Set(T* target) {
        if (target == nullptr) return;
        if constexpr (std::is_same_v<T, Object>) {
            id_ = detail::IdOf(target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            id_ = detail::IdOf(detail::OwnerOf(target));
        } else if constexpr (std::is_base_of_v<Component, T>) {
            id_ = detail::IdOf(static_cast<const Component*>(target));
        } else {
            id_ = detail::IdOf(dynamic_cast<const Component*>(target));
        }
    }
    Id id_;
};

}  // namespace engine
