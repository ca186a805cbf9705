// The hardware back key and Escape in the main menu: close the shop, the settings, the world
// choice, else toggle the quit prompt.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class KeyBindingPanel;
class MainMenuHomeScene;

class BackButton : public engine::Behaviour {
public:
    enum class Scene_En { MainMenu = 0, GamePlay = 1 };

    Scene_En currentScene = Scene_En::MainMenu;
    engine::Ref<engine::Object> quitObj;
    engine::Ref<MainMenuHomeScene> mainMenuController;
    engine::Ref<engine::Object> shop;
    engine::Ref<engine::Object> settings;
    engine::Ref<engine::Object> levelSelect;
    /// The key bindings panel (over the settings): closed first, and left alone while it waits
    /// for a key.
    engine::Ref<KeyBindingPanel> keyBindings;

    /// The on-screen back button.
    void BackButtonLogic();

protected:
    void Update() override;

private:
    bool padBackHeld_ = false;
};
