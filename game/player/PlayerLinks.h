// The hero's reach into components it knows only by registered class name.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace PlayerLinks {

/// The first component of `object` whose class is, or derives from, `className`; null if none.
engine::Component* FindOn(const engine::Object& object, std::string_view className);
/// Calls `method` by name on that component; false when the object has none.
bool CallOn(const engine::Object& object, std::string_view className, std::string_view method);

}  // namespace PlayerLinks

