// Placed in the campaign's last map: reaching it shows the main menu's game-completed panel again.
#pragma once

#include "engine/Component.h"

class FinishGameTrigger : public engine::Behaviour {
protected:
    void Start() override;
};
