// A debris piece of a broken block: thrown out spinning, solid after a moment, then fades out.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

class BlockDestroyEffect : public engine::Behaviour {
public:
    /// Per-axis range of the launch velocity.
    engine::Vec2 forceMin{};
    engine::Vec2 forceMax{};
    float torqueMin = 100;
    float torqueMax = 1000;
    /// Seconds before the fade begins.
    float timeToLive = 2;
    /// Seconds before the piece collides.
    float delayToCollision = 0.1f;
    float alpha = 1;

    engine::Ref<engine::Rigidbody2D> rig;
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color color = engine::Color::White();

protected:
    void Start() override;
    void Update() override;
};
