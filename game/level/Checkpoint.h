// A checkpoint's lantern: unlit until the hero takes the checkpoint, then lit, with a chime.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICheckpoint.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class Checkpoint : public engine::Behaviour, public ICheckpoint {
public:
    /// The lantern's picture, swapped to `litSprite` when taken.
    engine::Ref<engine::SpriteRenderer> lantern;
    engine::Asset<engine::Sprite> litSprite;
    SoundManager::Clip sound;

    void Reached() override;
    bool IsLit() const { return lit_; }

private:
    bool lit_ = false;
};
