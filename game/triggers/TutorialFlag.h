// A trigger area that opens the tutorial panel with its picture, once per level load: the
// picture of the device in use (keys, pad or touch), the keys' one when the device has none.
#pragma once

#include "engine/Component.h"
#include "engine/data/Asset.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/Sprite.h"

class TutorialFlag : public engine::Behaviour, public engine::ITriggerHandler {
public:
    engine::Asset<engine::Sprite> tutorialSprite;
    engine::Asset<engine::Sprite> padSprite;
    engine::Asset<engine::Sprite> touchSprite;

    /// The picture for the device the player used last.
    const engine::Asset<engine::Sprite>& SpriteForDevice() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
