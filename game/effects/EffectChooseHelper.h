// Creates one of three effect variants where it stands and keeps it with itself or a target.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

class EffectChooseHelper : public engine::Behaviour {
public:
    enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    /// Parent the effect under this object (else it follows `followTarget` or this object).
    bool setFxAsChild = false;
    engine::Ref<engine::Transform> followTarget;
    /// Seconds until this object is removed; 0 keeps it.
    float autoDestroy = 0;
    EffectType effectChoose = EffectType::Effect1;
    engine::Ref<engine::Object> Effect1;
    engine::Ref<engine::Object> Effect2;
    engine::Ref<engine::Object> Effect3;
    /// Mirror the effect when the hero is upside down.
    bool scaleWithPlayer = false;

protected:
    void Start() override;

private:
    const engine::Object* Chosen() const;
};
