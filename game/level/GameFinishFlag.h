// The level's finish flag: the hero touching it wins the level.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ILevelGoal.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/data/Asset.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class GameFinishFlag : public engine::Behaviour, public engine::ITriggerHandler, public ILevelGoal {
public:
    SoundManager::Clip sound;
    /// The flag's picture, swapped to `reachedSprite` when the hero wins.
    engine::Ref<engine::SpriteRenderer> flag;
    engine::Asset<engine::Sprite> reachedSprite;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
