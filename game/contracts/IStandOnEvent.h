// Ground that reacts to being stood on: springs, crumbling platforms, bridges, pressure switches.
#pragma once

namespace engine {
class Object;
}

class IStandOnEvent {
public:
    virtual ~IStandOnEvent() = default;
    /// `instigator` stands on this object; called on every grounded movement pass.
    virtual void StandOnEvent(engine::Object* instigator) = 0;
};
