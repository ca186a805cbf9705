// A crumbling ledge: it cracks when stood on, breaks after `timeLive` seconds (whatever stood
// on it falls) and comes back `goBackIn` seconds later.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/IStandOnEvent.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class DestroyPlatform : public engine::Behaviour, public IStandOnEvent {
public:
    engine::Asset<engine::Sprite> crackedImage;
    float timeLive = 2;
    engine::Ref<engine::Object> destroyFX;  ///< Template created where it breaks.
    engine::Ref<engine::Object> smokeFX;    ///< Template taken from the pool on contact.
    SoundManager::Clip contactSound;
    bool isWorking = false;
    float goBackIn = 3;
    engine::Asset<engine::Sprite> oriSprite;
    engine::Ref<engine::SpriteRenderer> spriteRen;
    engine::Ref<engine::Collider2D> col;

    /// The first contact starts the crumble; later ones while it runs change nothing.
    void StandOnEvent(engine::Object* instigator) override;
    /// Whole and solid again.
    void GoBack();

protected:
    void Awake() override;

private:
    engine::Routine Crumble();
};
