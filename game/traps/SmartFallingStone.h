// A boulder that tips over when it first lands: dust, a quake, a thud and a push at its top.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Rigidbody2D.h"

class SmartFallingStone : public engine::Behaviour, public engine::ICollisionHandler {
public:
    engine::Ref<engine::Rigidbody2D> rig;
    float torgeForce = 100;
    /// Where the tipping push acts, from the stone's position.
    engine::Vec2 addForcePosition{0, 0.5f};
    bool isWorked = false;
    /// Pooled effect shown where it lands.
    engine::Ref<engine::Object> hitGroundFX;
    SoundManager::Clip soundHitGround;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;  ///< Camera shake duration, speed and size.
    float _eqSpeed = 60;
    float _eqSize = 1;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
};
