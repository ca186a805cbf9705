// Looks up scene components by registered class name and calls them by name.
#include "gameflow/SceneLink.h"

namespace SceneLink {

engine::Component* Find(const engine::World& world, std::string_view className) {
    const engine::ClassInfo* wanted = engine::Registry::Find(className);
    if (!wanted) return nullptr;
    for (engine::Component* component : world.FindObjectsOfType<engine::Component>())
        if (component->Class().IsA(*wanted)) return component;
    return nullptr;
}

bool Call(const engine::World& world, std::string_view className, std::string_view method,
          const engine::MethodArg& arg) {
    engine::Component* component = Find(world, className);
    if (!component) return false;
    component->SendToSelf(method, arg);
    return true;
}

}  // namespace SceneLink
