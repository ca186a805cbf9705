// A method call bound to an interface event: target object, method name, optional argument.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Reflection.h"

namespace engine {

class Object;

/// Calls `method` on every component of `target` that has it, through the class registry.
/// Data files spell the argument as text; it is read as the type the receiving method takes
/// ("3", "0.5", "true", "Level 2"). Bindings made in code carry a typed argument instead.
struct UiCall {
    Ref<Object> target;
    std::string method;
    std::string argument;
    /// A typed argument (set from code); when it holds none, `argument` is used.
    MethodArg typedArgument;

    /// Makes the call; a missing target or method is logged (naming `source`) and skipped.
    void Invoke(const Object* source) const;
};

/// Calls every binding in order.
void InvokeAll(const std::vector<UiCall>& calls, const Object* source);

}  // namespace engine
