// Receivers of a burning attack.
#pragma once

namespace engine {
class Object;
}

class ICanBurn {
public:
    virtual ~ICanBurn() = default;
    /// Starts burning; `damage` is taken every frame while it lasts.
    virtual void Burning(float damage, engine::Object* instigator) = 0;
};
