// The dodge button: a dodge, then a cooldown the dodge upgrade shortens.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class CooldownBtn : public engine::Behaviour {
public:
    /// Seconds between dodges, before the upgrade.
    float coolDown = 3;
    /// The dodge upgrade's power, taken off coolDown.
    float reduceTime = 0;
    float coolDownCounter = 0;
    /// Its fill shows the cooldown; taken from its own object when unset.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> btn;
    /// Ready for a dodge.
    bool allowWork = true;
    /// The group lets the player press.
    bool canUse = true;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// Dodges when ready.
    void OnBtnPress();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
