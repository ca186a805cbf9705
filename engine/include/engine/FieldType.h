// Type-erased operations on one kind of field value: copying, and remapping the references it holds.
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {

struct ClassInfo;

/// Where references inside a cloned hierarchy point in the clone.
struct RefRemap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;

    Object* Map(Object* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* Map(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

/// One field value type as the registry sees it.
struct FieldType {
    std::type_index type = typeid(void);
    void (*copy)(void* dst, const void* src) = nullptr;
    /// Points references into a cloned hierarchy at the clone; null when the type holds none.
    void (*remap)(void* value, const RefRemap& remap) = nullptr;
};

namespace detail {
void RemapRecord(std::type_index type, void* record, const RefRemap& remap);

/// Value types that never hold references, so cloning skips them.
template <class V>
constexpr bool kIsPlainValue = std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string> ||
                               std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Quat> ||
                               std::is_same_v<V, Color>;

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
}  // namespace detail

/// The shared description of a field value type.
template <class V>
const FieldType& FieldTypeOf();

namespace detail {
template <class V>
void RemapValue(V& value, const RefRemap& remap) {
    if constexpr (IsRef<V>::value) {
        auto* target = value.Get();
        if (!target) return;
        using T = std::remove_pointer_t<decltype(target)>;
        if constexpr (std::is_same_v<T, Object>) {
            value = remap.Map(target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            value = TransformOf(remap.Map(OwnerOf(target)));
        } else if constexpr (std::is_base_of_v<Component, T>) {
            value = static_cast<T*>(remap.Map(static_cast<Component*>(target)));
        } else {
            value = dynamic_cast<T*>(remap.Map(dynamic_cast<Component*>(target)));
        }
    } else if constexpr (IsVector<V>::value) {
        if (FieldTypeOf<typename V::value_type>().remap)
            for (auto& element : value) RemapValue(element, remap);
    } else if constexpr (!kIsPlainValue<V>) {
        RemapRecord(typeid(V), &value, remap);
    }
}

template <class V>
constexpr bool MayHoldRefs() {
    if constexpr (IsRef<V>::value) return true;
    else if constexpr (IsVector<V>::value) return MayHoldRefs<typename V::value_type>();
    else return !kIsPlainValue<V>;
}
}  // namespace detail

template <class V>
const FieldType& FieldTypeOf() {
    static const FieldType type = [] {
        FieldType t;
        t.type = typeid(V);
        t.copy = [](void* dst, const void* src) { *static_cast<V*>(dst) = *static_cast<const V*>(src); };
        if constexpr (detail::MayHoldRefs<V>())
            t.remap = [](void* value, const RefRemap& remap) { detail::RemapValue(*static_cast<V*>(value), remap); };
        return t;
    }();
    return type;
}

}  // namespace engine
