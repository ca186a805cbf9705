// Receivers of a shocking attack.
#pragma once

namespace engine {
class Object;
}

class ICanShock {
public:
    virtual ~ICanShock() = default;
    /// Starts the shock; `damage` is taken every frame while it lasts.
    virtual void Shoking(float damage, engine::Object* instigator) = 0;
};
