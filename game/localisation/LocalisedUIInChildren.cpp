// Replaces each listed text's key by its translation when the component is created.
#include "localisation/LocalisedUIInChildren.h"

#include "engine/Log.h"
#include "localisation/Localisation.h"

void LocalisedUIInChildren::Awake() {
    if (texts.empty()) engine::Log::Info("Не выставлен текст!", &GetObject());
    for (const engine::Ref<engine::Text>& ref : texts)
        if (engine::Text* label = ref.Get()) label->text = Localisation::GetString(label->text, &label->GetObject());
}

ENGINE_CLASS(LocalisedUIInChildren, engine::Behaviour) { FIELD(texts); }
