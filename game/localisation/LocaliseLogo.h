// Shows the French logo on French devices and the English one everywhere else.
#pragma once

#include "engine/Component.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

class LocaliseLogo : public engine::Behaviour {
public:
    engine::Asset<engine::Sprite> _logoFr;
    engine::Asset<engine::Sprite> _logoEn;

protected:
    void Start() override;
};
