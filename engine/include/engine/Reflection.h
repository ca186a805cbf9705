// The per-class registry: each component class lists its scene-set fields and its methods by name.
//
//   ENGINE_CLASS(Enemy, engine::Behaviour) {
//       FIELD(health);
//       FIELD(speed);
//       METHOD(Play);
//       VALUE(isGrounded);                                   // a member or a const method
//       VALUE(alive, [](const Enemy& e) { return e.health > 0; });
//   }
//
// Defaults come from the member initialisers; the registry never repeats them. Values are
// read-only run-time state for traces: data files never set them and cloning never copies them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/FieldType.h"

namespace engine {

class Component;

/// The argument of a by-name call: none, or one int, float, bool or string.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

/// A method callable by name.
struct MethodInfo {
    std::string name;
    int argIndex = 0;  ///< MethodArg alternative the method takes (0 = none).
    std::function<void(Component&, const MethodArg&)> call;
};

/// A scene-set field of a class.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    /// Address of the field in an instance: pass a Component* for components, the record itself
    /// for plain records.
    std::function<void*(void*)> address;
};

/// A read-only run-time value of a class (its state, health, velocity...), read by traces.
struct ValueInfo {
    std::string name;
    const FieldType* type = nullptr;
    /// A copy of the value in an instance (a Component* for components, as for fields).
    std::function<std::shared_ptr<const void>(const void* instance)> read;
};

/// What the registry knows of one component class.
struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    const ClassInfo* base = nullptr;
    int executionOrder = 0;  ///< Lower runs earlier within a frame phase.
    std::function<std::unique_ptr<Component>()> create;  ///< Null for abstract classes.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<ValueInfo> values;

    /// The method of that name here or on a base class, or null.
    const MethodInfo* FindMethod(std::string_view methodName) const;
    /// The field of that name here or on a base class, or null.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// The run-time value of that name here or on a base class, or null.
    const ValueInfo* FindValue(std::string_view valueName) const;
    /// Calls `visit` for every field, base classes first.
    void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
    bool IsA(const ClassInfo& other) const;
};

namespace Registry {
/// The class registered under this name, or null.
const ClassInfo* Find(std::string_view name);
/// The registered class for a C++ type, or null.
const ClassInfo* Find(std::type_index type);
/// The registered class for a C++ type, or a bare entry made on first use.
ClassInfo& Of(std::type_index type, std::string_view fallbackName);
/// Makes a class findable by its name.
void Publish(ClassInfo& info);
/// Every published class, by name.
std::vector<const ClassInfo*> All();
}  // namespace Registry

/// The class entry of a component or record type.
template <class T>
const ClassInfo& ClassOf() {
    static ClassInfo& info = [] () -> ClassInfo& {
        ClassInfo& entry = Registry::Of(typeid(T), typeid(T).name());
        // Unregistered classes can still be cloned: they get a factory, just no fields.
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            if (!entry.create) entry.create = [] { return std::unique_ptr<Component>(new T()); };
        return entry;
    }();
    return info;
}

/// Fills one class entry; used through ENGINE_CLASS.
template <class T>
class ClassBuilder {
public:
    using Class = T;
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class V>
    void Field(const char* name, V T::*member) {
        info_.fields.push_back({name, &FieldTypeOf<V>(), [member](void* instance) -> void* {
                                    if constexpr (std::is_base_of_v<Component, T>)
                                        return &(static_cast<T*>(static_cast<Component*>(instance))->*member);
                                    else
                                        return &(static_cast<T*>(instance)->*member);
                                }});
    }
    void Method(const char* name, void (T::*method)()) {
        info_.methods.push_back({name, 0, [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); }});
    }
    template <class A>
    void Method(const char* name, void (T::*method)(A)) {
        using Arg = std::decay_t<A>;
        info_.methods.push_back({name, static_cast<int>(MethodArg(Arg{}).index()),
                                 [method](Component& c, const MethodArg& arg) {
                                     (static_cast<T&>(c).*method)(std::get<Arg>(arg));
                                 }});
    }
    /// A run-time value read through a data member, a const method or a function of `const T&`.
    template <class Read>
    void Value(const char* name, Read read) {
        using V = std::decay_t<std::invoke_result_t<Read, const T&>>;
        info_.values.push_back({name, &FieldTypeOf<V>(), [read](const void* instance) -> std::shared_ptr<const void> {
                                    const T* self;
                                    if constexpr (std::is_base_of_v<Component, T>)
                                        self = static_cast<const T*>(static_cast<const Component*>(instance));
                                    else
                                        self = static_cast<const T*>(instance);
                                    return std::make_shared<V>(std::invoke(read, *self));
                                }});
    }
    /// Classes with a lower order run first in every frame phase (default 0).
    void ExecutionOrder(int order) { info_.executionOrder = order; }

private:
    ClassInfo& info_;
};

namespace detail {
template <class T, class Base>
struct ClassRegistrar {
    ClassRegistrar(const char* name, void (*describe)(ClassBuilder<T>&)) {
        ClassInfo& info = Registry::Of(typeid(T), name);
        info.name = name;
        if constexpr (!std::is_void_v<Base>) info.base = &ClassOf<Base>();
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        ClassBuilder<T> builder(info);
        describe(builder);
        Registry::Publish(info);
    }
};
}  // namespace detail

}  // namespace engine

#define ENGINE_CLASS_CONCAT2(a, b) a##b
#define ENGINE_CLASS_CONCAT(a, b) ENGINE_CLASS_CONCAT2(a, b)
/// Registers a component class with its base, then lists its fields and methods in a block.
#define ENGINE_CLASS(T, BaseT)                                                                       \
    static void ENGINE_CLASS_CONCAT(DescribeClass_, __LINE__)(::engine::ClassBuilder<T> & builder);  \
    static const ::engine::detail::ClassRegistrar<T, BaseT> ENGINE_CLASS_CONCAT(classRegistrar_, __LINE__)( \
        #T, &ENGINE_CLASS_CONCAT(DescribeClass_, __LINE__));                                         \
    static void ENGINE_CLASS_CONCAT(DescribeClass_, __LINE__)([[maybe_unused]] ::engine::ClassBuilder<T> & builder)
/// Registers a plain record (a struct held by value in component fields) and lists its fields.
#define ENGINE_RECORD(T) ENGINE_CLASS(T, void)
/// Lists a scene-set field inside ENGINE_CLASS.
#define FIELD(member) builder.Field(#member, &std::remove_reference_t<decltype(builder)>::Class::member)
/// Lists a read-only run-time value inside ENGINE_CLASS: VALUE(member) for a data member or a
/// const method of that name, VALUE(name, reader) for a function of `const Class&`.
#define VALUE(...)                                                                                 \
    ENGINE_VALUE_PICK(__VA_ARGS__, ENGINE_VALUE_READ, ENGINE_VALUE_READ, ENGINE_VALUE_READ, ENGINE_VALUE_READ, \
                      ENGINE_VALUE_READ, ENGINE_VALUE_READ, ENGINE_VALUE_MEMBER, unused)(__VA_ARGS__)
#define ENGINE_VALUE_PICK(_1, _2, _3, _4, _5, _6, _7, pick, ...) pick
#define ENGINE_VALUE_MEMBER(member) \
    builder.Value(#member, &std::remove_reference_t<decltype(builder)>::Class::member)
#define ENGINE_VALUE_READ(name, ...) builder.Value(#name, __VA_ARGS__)
/// Lists a method callable by name inside ENGINE_CLASS.
#define METHOD(method) builder.Method(#method, &std::remove_reference_t<decltype(builder)>::Class::method)
