// The start screen's texts: level number and attempt count, or the test-play banner.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

class Menu_StartScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Text> attempts;
    engine::Ref<engine::Text> worldTxt;
    engine::Ref<engine::Text> levelNum;
    engine::Ref<engine::Text> levelFinishNum;

protected:
    void Start() override;
};
