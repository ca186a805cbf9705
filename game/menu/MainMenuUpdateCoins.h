// The saved coins, shown every frame.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

class MainMenuUpdateCoins : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coins;

protected:
    void Update() override;
};
