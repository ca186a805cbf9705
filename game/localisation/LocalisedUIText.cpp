// Translates the interface text of its object once, when it is first activated: before its first draw.
#include "localisation/LocalisedUIText.h"

#include "engine/ui/Text.h"
#include "localisation/Localisation.h"

void LocalisedUIText::Awake() {
    if (auto* label = GetComponent<engine::Text>()) label->text = Localisation::GetString(label->text, &GetObject());
}

ENGINE_CLASS(LocalisedUIText, engine::Behaviour) {}
