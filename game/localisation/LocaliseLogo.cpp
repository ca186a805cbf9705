// Picks the logo by the device language, for a sprite renderer or else an interface image.
#include "localisation/LocaliseLogo.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "localisation/Localisation.h"

void LocaliseLogo::Start() {
    Localisation::DetectLanguage();
    const auto& logo = Localisation::CurrentLanguage == engine::SystemLanguage::French ? _logoFr : _logoEn;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        renderer->sprite = logo;
    else if (auto* image = GetComponent<engine::Image>())
        image->sprite = logo;
}

ENGINE_CLASS(LocaliseLogo, engine::Behaviour) {
    FIELD(_logoFr);
    FIELD(_logoEn);
}
