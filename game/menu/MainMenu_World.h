// A world tab of the map: locked above the world reached.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class MainMenu_World : public engine::Behaviour {
public:
    int worldNumber = 1;
    engine::Ref<engine::Object> Locked;

protected:
    void Start() override;
};
