// Shows one of three child effects, chosen in the scene.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class EffectChoose : public engine::Behaviour {
public:
    enum class Type { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    Type effectType = Type::Effect1;
    engine::Ref<engine::Object> FX1;
    engine::Ref<engine::Object> FX2;
    engine::Ref<engine::Object> FX3;

protected:
    void Start() override;
};
