// Writes the saved coins into its text.
#include "menu/MainMenuUpdateCoins.h"

#include "gameflow/GlobalValue.h"

void MainMenuUpdateCoins::Update() {
    if (engine::Text* text = coins.Get()) text->text = std::to_string(GlobalValue::SavedCoins());
}

ENGINE_CLASS(MainMenuUpdateCoins, engine::Behaviour) { FIELD(coins); }
