// The base of objects that react when the hero enters their trigger area.
#pragma once

#include "engine/Component.h"

class TriggerEvent : public engine::Behaviour {
public:
    /// The hero entered this object's trigger; empty here.
    virtual void OnContactPlayer() {}
};
