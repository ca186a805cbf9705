// Receivers of a freezing attack.
#pragma once

namespace engine {
class Object;
}

class ICanFreeze {
public:
    virtual ~ICanFreeze() = default;
    /// Starts the freeze.
    virtual void Freeze(engine::Object* instigator) = 0;
};
