// A treasure box (chest, crate): opens once, by a hit or a bump from below, and drops its table.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/IBoxHit.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"

class BrokenTreasure : public engine::Behaviour, public ICanTakeDamage, public IBoxHit {
public:
    /// Destroyable: breaks apart; ChangeSprite: stays, shown open.
    enum class BlockTyle { Destroyable = 0, ChangeSprite = 1 };

    BlockTyle blockTyle = BlockTyle::Destroyable;
    /// The open box's picture.
    engine::Asset<engine::Sprite> changeSprite;
    /// Created where a Destroyable box breaks.
    engine::Ref<engine::Object> destroyFX;
    float volume = 0.6f;
    SoundManager::Clip sound;

    bool isWorked = false;

    /// Any damage opens the box.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    /// Bumped from below: opens, and the hero's jump stops there.
    void BoxHit() override;
    /// Opens the box as if the hero had hit it (for scene events).
    void DestroyAndGivePlayerProp();

private:
    void Open();
};
