// The HUD's key icon: pops in when the hero takes the key, is spent when a gate uses it.
#pragma once

#include "contracts/IKeyUI.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/animation/Animator.h"

class KeyUI : public engine::Behaviour, public IKeyUI {
public:
    static engine::Ref<KeyUI> Instance;

    /// The icon's animator, on the same object.
    engine::Ref<engine::Animator> anim;

    void Get() override;
    void Used() override;

protected:
    void Awake() override;
    void OnEnable() override;
};
