// The help panel toggle; the panel starts hidden.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class MainMenuHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Helper;

    void ShowHelper();
    void HideHelper();

protected:
    void Start() override;
};
