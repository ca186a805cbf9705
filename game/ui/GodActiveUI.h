// The god button: shown while god items are stored; a press spends one on god mode.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class GodActiveUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> godLeftTxt;
    engine::Ref<engine::Object> godBtn;

    /// Spends a stored god item on god mode; nothing while it runs or with none stored.
    void Active();

protected:
    void Update() override;
};
