// Load-time checks of by-name calls: every bound method must exist on the object it targets.
#include "data/CallCheck.h"

#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/UiCall.h"

namespace engine::detail {

// Walks the components of an object tree, reads their fields through the class descriptions, and
// looks for calls whose method no component of the target has. CheckBindings finds the fields and
// CheckCall judges one call, using HasMethod for the lookup and PathOf for the location in the
// message. Problems are logged and nothing is returned.
bool HasMethod(const Object& object, std::string_view method) {
    for (const auto& c : object.Components())
        if (c->Class().FindMethod(method)) return true;
    return false;
}

// Climbs from the object to the root and prepends each name: Resume, then Pause/Resume, then
// Canvas/Pause/Resume.
std::string PathOf(const Object& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetObject().Name() + "/" + path;
    return path;
}

namespace {

void CheckCall(const UiCall& call, const Object& owner, const std::string& field, std::string_view file) {
    const Object* target = call.target.Get();
    // A call without a target or a method name counts as unbound and passes silently.
    if (!target || call.method.empty() || HasMethod(*target, call.method)) return;
    Log::Error(std::string(file) + ": " + PathOf(owner) + ": " + field + ": no component of '" + target->Name() +
                   "' has the method " + call.method,
               &owner);
}

}  // namespace

void CheckBindings(Object& root, std::string_view file) {
    // The descriptors are compared by address below, and a match is what makes the cast of the raw
    // field pointer valid.
    const FieldType& one = FieldTypeOf<UiCall>();
    const FieldType& list = FieldTypeOf<std::vector<UiCall>>();
    for (Transform* t : root.GetTransform().Descendants()) {
        const Object& o = t->GetObject();
        for (const auto& c : o.Components()) {
            c->Class().ForEachField([&](const FieldInfo& field) {
                void* value = field.address(c.get());
                const std::string name = c->Class().name + "." + field.name;
                if (field.type == &one) {
                    CheckCall(*static_cast<const UiCall*>(value), o, name, file);
                } else if (field.type == &list) {
                    const auto& calls = *static_cast<const std::vector<UiCall>*>(value);
                    for (const UiCall& call : calls) CheckCall(call, o, name, file);
                }
            });
        }
    }
}

}  // namespace engine::detail
