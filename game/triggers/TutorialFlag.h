// A trigger area that opens the tutorial panel with its picture, once per level load.
#pragma once

#include "engine/Component.h"
#include "engine/data/Asset.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/Sprite.h"

class TutorialFlag : public engine::Behaviour, public engine::ITriggerHandler {
public:
    engine::Asset<engine::Sprite> tutorialSprite;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
