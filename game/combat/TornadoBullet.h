// An emitter that fires one bullet to the right, or one to each side, then switches itself off.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ITornadoEmitter.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class TornadoBullet : public engine::Behaviour, public ITornadoEmitter {
public:
    /// Fire right and left; otherwise right only.
    bool TA_twoDirection = true;
    int damagePerBullet = 50;
    /// The pooled bullet template.
    engine::Ref<engine::Object> projectile;
    float bulletSpeed = 5;
    SoundManager::Clip sound;

    /// Sets what the next volley uses; it does not fire.
    void Init(bool twoDirection, int damage, float speed) override;

protected:
    void OnEnable() override;
};
