// Checks made when data is loaded on the calls it names by method: interface bindings and
// animation events. A name no component answers is an error naming the file and the object.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace engine::detail {

/// True when some component of `object` has a by-name method of that name.
bool HasMethod(const Object& object, std::string_view method);
/// The object's path below its root ("Canvas/Pause/Resume").
std::string PathOf(const Object& object);
/// Logs one error for every interface binding in the tree below `root` whose target has no
/// component with the bound method, naming `file`, the object and the field.
void CheckBindings(Object& root, std::string_view file);

}  // namespace engine::detail
