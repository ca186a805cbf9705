// Type-erased description of one kind of field value: copying, remapping references, and the
// accessors the data-file codecs use to read and write it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Vector.h"
#include "engine/data/Asset.h"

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

/// How a data file spells a field value.
enum class FieldKind {
    Unsupported,
    Bool, Int, Float, String, Enum,
    Vec2, Vec3, Quat, Color, LayerMask,
    List,       ///< std::vector of any kind
    Record,     ///< plain struct registered with ENGINE_RECORD
    Reference,  ///< Ref<Object>, Ref<Transform>, Ref<SomeComponent>
    Asset,      ///< Asset<T>: a resource path
};

/// One field value type as the registry sees it.
struct FieldType {
    std::type_index type = typeid(void);
    void (*copy)(void* dst, const void* src) = nullptr;
    /// Points references into a cloned hierarchy at the clone; null when the type holds none.
    void (*remap)(void* value, const RefRemap& remap) = nullptr;

    FieldKind kind = FieldKind::Unsupported;
    // Int and Enum.
    long long (*getInt)(const void* value) = nullptr;
    void (*setInt)(void* value, long long v) = nullptr;
    /// The values the type can hold (the largest capped at what long long holds).
    long long minInt = 0, maxInt = 0;
    // Float.
    double (*getFloat)(const void* value) = nullptr;
    void (*setFloat)(void* value, double v) = nullptr;
    // List.
    const FieldType* element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t n) = nullptr;
    void* (*at)(void* list, std::size_t i) = nullptr;
    // Reference: points the handle at `target` (its transform or first matching component);
    // false when the target has nothing of the wanted type.
    bool (*setRef)(void* value, Object* target) = nullptr;
    /// The object a reference points at (a component's owner), or null.
    Object* (*getRef)(const void* value) = nullptr;
    // Asset.
    AssetRef* (*asset)(void* value) = nullptr;
    /// Loads the asset now when its type has a loader; false when it has one and the load failed.
    bool (*preloadAsset)(void* value) = nullptr;
};

/// The names and values of a registered enumeration.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;

    /// The name of a value, or null when it has none.
    const std::string* NameOf(long long value) const;
    /// The value of a name, or none.
    std::optional<long long> ValueOf(std::string_view valueName) const;
};

namespace Enums {
/// The enumeration registered for a C++ type, or null.
const EnumInfo* Find(std::type_index type);
/// Every registered enumeration.
std::vector<std::pair<std::type_index, const EnumInfo*>> All();
/// Registers an enumeration; used through ENGINE_ENUM.
bool Register(std::type_index type, std::string_view name, std::string_view commaSeparatedNames,
              std::vector<long long> values);
}  // namespace Enums

namespace detail {
void RemapRecord(std::type_index type, void* record, const RefRemap& remap);
/// The first component of `object` that `matches` accepts, or null.
Component* FindComponent(Object* object, bool (*matches)(Component*));
/// The object a component belongs to.
Object* OwnerOfComponent(Component* component);

template <class E>
bool RegisterEnum(std::string_view name, std::string_view names, std::initializer_list<E> values) {
    std::vector<long long> numbers;
    for (E e : values) numbers.push_back(static_cast<long long>(e));
    return Enums::Register(typeid(E), name, names, std::move(numbers));
}

/// Value types that never hold references, so cloning skips them.
template <class V>
constexpr bool kIsPlainValue = std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string> ||
                               std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Quat> ||
                               std::is_same_v<V, Color> || std::is_same_v<V, LayerMask> ||
                               std::is_base_of_v<AssetRef, V>;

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

// Fills the reference accessors of a Ref<T>.
template <class T>
void DescribeRef(FieldType& t) {
    using R = Ref<T>;
    t.kind = FieldKind::Reference;
    t.setRef = [](void* value, Object* target) {
        R& ref = *static_cast<R*>(value);
        if constexpr (std::is_same_v<T, Object>) {
            ref = target;
        } else if constexpr (std::is_same_v<T, Transform>) {
            ref = TransformOf(target);
        } else {
            Component* found = FindComponent(target, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
            ref = found ? dynamic_cast<T*>(found) : nullptr;
        }
        return target == nullptr || ref.Get() != nullptr;
    };
    t.getRef = [](const void* value) -> Object* {
        T* target = static_cast<const R*>(value)->Get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, Object>) return target;
        else if constexpr (std::is_same_v<T, Transform>) return OwnerOf(target);
        else return OwnerOfComponent(dynamic_cast<Component*>(target));
    };
}

// Keeps a double inside the range of F, so narrowing it is defined.
template <class F>
double ClampToFloat(double n) {
    constexpr double most = static_cast<double>(std::numeric_limits<F>::max());
    return n > most ? most : n < -most ? -most : n;
}

// Fills the codec accessors: which kind of value V is and how to reach its parts.
template <class V>
void DescribeKind(FieldType& t) {
    if constexpr (std::is_same_v<V, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        t.kind = std::is_enum_v<V> ? FieldKind::Enum : FieldKind::Int;
        t.getInt = [](const void* v) { return static_cast<long long>(*static_cast<const V*>(v)); };
        t.setInt = [](void* v, long long n) { *static_cast<V*>(v) = static_cast<V>(n); };
        using Number = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
        constexpr auto most = std::numeric_limits<Number>::max();
        constexpr auto mostLong = std::numeric_limits<long long>::max();
        t.minInt = static_cast<long long>(std::numeric_limits<Number>::min());
        t.maxInt = static_cast<unsigned long long>(most) > mostLong ? mostLong : static_cast<long long>(most);
    } else if constexpr (std::is_floating_point_v<V>) {
        t.kind = FieldKind::Float;
        t.getFloat = [](const void* v) { return static_cast<double>(*static_cast<const V*>(v)); };
        t.setFloat = [](void* v, double n) { *static_cast<V*>(v) = static_cast<V>(ClampToFloat<V>(n)); };
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<V, Vec2>) {
        t.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<V, Vec3>) {
        t.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<V, Quat>) {
        t.kind = FieldKind::Quat;
    } else if constexpr (std::is_same_v<V, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<V, LayerMask>) {
        t.kind = FieldKind::LayerMask;
    } else if constexpr (std::is_base_of_v<AssetRef, V>) {
        t.kind = FieldKind::Asset;
        t.asset = [](void* v) -> AssetRef* { return static_cast<V*>(v); };
        t.preloadAsset = [](void* v) { return static_cast<V*>(v)->Preload(); };
    } else if constexpr (IsRef<V>::value) {
        DescribeRef<std::remove_pointer_t<decltype(std::declval<V>().Get())>>(t);
    } else if constexpr (IsVector<V>::value) {
        if constexpr (std::is_default_constructible_v<typename V::value_type> &&
                      !std::is_same_v<typename V::value_type, bool>) {  // vector<bool> has no element addresses
            t.kind = FieldKind::List;
            t.element = &FieldTypeOf<typename V::value_type>();
            t.size = [](const void* v) { return static_cast<const V*>(v)->size(); };
            t.resize = [](void* v, std::size_t n) { static_cast<V*>(v)->resize(n); };
            t.at = [](void* v, std::size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
        }
    } else if constexpr (std::is_class_v<V>) {
        t.kind = FieldKind::Record;
    }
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
        detail::DescribeKind<V>(t);
        return t;
    }();
    return type;
}

}  // namespace engine

#define ENGINE_ENUM_CONCAT2(a, b) a##b
#define ENGINE_ENUM_CONCAT(a, b) ENGINE_ENUM_CONCAT2(a, b)
/// Registers the value names of an enumeration, so data files spell its values by name:
///   ENGINE_ENUM(LEVELTYPE, Normal, BossFight);
#define ENGINE_ENUM(T, ...)                                                                  \
    static const bool ENGINE_ENUM_CONCAT(enumRegistrar_, __LINE__) = [] {                    \
        using enum T;                                                                        \
        return ::engine::detail::RegisterEnum<T>(#T, #__VA_ARGS__, {__VA_ARGS__});           \
    }()
