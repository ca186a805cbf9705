// A button that animates while a pointer holds it.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/animation/Animator.h"

class BtnPressFX : public engine::Behaviour {
public:
    /// Its boolean "holding" follows the pointer.
    engine::Ref<engine::Animator> btnAnim;

    void OnPointerEnter();
    void OnPointerExit();

protected:
    void Start() override;
};
