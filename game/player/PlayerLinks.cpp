// Looks up components of classes the hero knows only by registered name.
#include "player/PlayerLinks.h"

#include "engine/Object.h"

namespace PlayerLinks {

engine::Component* FindOn(const engine::Object& object, std::string_view className) {
    const engine::ClassInfo* wanted = engine::Registry::Find(className);
    if (!wanted) return nullptr;
    for (const auto& component : object.Components())
        if (component->Class().IsA(*wanted)) return component.get();
    return nullptr;
}

bool CallOn(const engine::Object& object, std::string_view className, std::string_view method) {
    engine::Component* component = FindOn(object, className);
    if (!component) return false;
    component->SendToSelf(method);
    return true;
}

}  // namespace PlayerLinks
