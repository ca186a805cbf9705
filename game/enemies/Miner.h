// A mine: it blinks, may watch for the hero, and any hit sets it off; its blast hurts (and may
// freeze) everything in range, sets off other mines in a chain and shakes the camera.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

class Miner : public engine::Behaviour, public ICanTakeDamage {
public:
    bool blowUpOnStart = false;
    engine::Ref<engine::SpriteRenderer> sprite;
    bool blinking = true;
    engine::Asset<engine::Sprite> imageOn;
    engine::Asset<engine::Sprite> imageOff;
    /// Time dark before lighting, seconds.
    float delayOn = 0.8f;
    /// Time lit before going dark, seconds.
    float delayOff = 0.2f;
    /// Effects taken from the pool where the mine explodes.
    std::vector<engine::Ref<engine::Object>> ExplosionFX;
    SoundManager::Clip soundDestroy;
    bool autoCheckPlayer = false;
    float checkRadius = 2;
    bool canMakeDamage = true;
    bool canFreezeEnemy = false;
    /// Damage given to everything in range, whatever its distance.
    int damageFromCenter = 100;
    float radius = 5;
    engine::LayerMask targetLayer;
    bool isImageOn = false;
    bool playEarthQuake = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;

    /// Sets the blast; explodes at once when asked.
    void Init(bool blowUpImmediately, int damageMax, float damageRadius);
    /// Any damage sets the mine off, except its own blast.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;
    /// Blows up now; a mine that has gone off ignores later calls (that ends a chain).
    void Explode();
    /// Toggles the light (called by name).
    void LightChange();
    /// Looks for a target within checkRadius (called by name every 0.1 s).
    void CheckPlayer();

    bool HasExploded() const { return exploded_; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void DamageAround();
    bool exploded_ = false;
};
