// The game-over panel: the attempt count and the try-again button.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

class Menu_Gameover : public engine::Behaviour {
public:
    engine::Ref<engine::Text> attemptTxt;

    /// Restarts the level.
    void TryAgain();

protected:
    void OnEnable() override;
};
