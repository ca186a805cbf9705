// A flame column of the first boss's super attack: placed on the ground under the hero, it
// warns, bursts into flame, burns a while and goes out; it hurts the hero at most once.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/physics/Contacts2D.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

class Boss_SuperAttackFlame : public engine::Behaviour, public engine::ITriggerHandler {
public:
    enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    engine::LayerMask layerGround;
    /// From placement to ignition, seconds.
    float timeOn = 1;
    /// From ignition to going out, seconds.
    float timeOff = 1.5f;
    int damage = 20;
    /// The warning shown before ignition.
    engine::Ref<engine::ParticleSystem> beginParticSys;
    EffectType effectChoose = EffectType::Effect1;
    std::vector<engine::Ref<engine::ParticleSystem>> FX1, FX2, FX3;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticlsSys;
    bool hitPlayer = false;
    engine::Ref<engine::BoxCollider2D> box2D;
    SoundManager::Clip sound;

    void TurnOn();
    void TurnOff();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// The flame is burning (its area hurts), for traces.
    bool Burning() const;

protected:
    void Awake() override;
};
