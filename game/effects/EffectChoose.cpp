// The chosen child shows, the others that are set hide.
#include "effects/EffectChoose.h"

#include "engine/FieldType.h"

void EffectChoose::Start() {
    const engine::Ref<engine::Object>* children[] = {&FX1, &FX2, &FX3};
    for (int i = 0; i < 3; ++i)
        if (engine::Object* fx = children[i]->Get()) fx->SetActive(i == static_cast<int>(effectType));
}

ENGINE_ENUM(EffectChoose::Type, Effect1, Effect2, Effect3);

ENGINE_CLASS(EffectChoose, engine::Behaviour) {
    FIELD(effectType);
    FIELD(FX1);
    FIELD(FX2);
    FIELD(FX3);
}
