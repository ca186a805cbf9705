// The base of the bosses a level or a dialog starts by name ("Play").
#pragma once

#include "engine/Component.h"

class BossManager : public engine::Behaviour {
public:
    /// Starts the fight; the base does nothing.
    virtual void Play() {}
};
