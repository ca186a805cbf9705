// A pushable box: it falls under its own gravity through its Controller2D, slides when an
// attack hits it, and stands on reactive ground (springs, crumbling ledges, plates) like the hero.
#pragma once

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "contracts/INoWallSlide.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "physics/Controller2D.h"

class SimpleGravityObject : public engine::Behaviour, public ICanTakeDamage, public INoWallSlide {
public:
    SoundManager::Clip soundHit;
    float gravity = 35;
    engine::Vec3 velocity;
    float velocityXSmoothing = 0;
    engine::Ref<Controller2D> controller;
    bool canBeHit = true;
    engine::Vec2 forceBeHit{2, 0};

    /// Replaces the box's velocity.
    void AddForce(engine::Vec2 force) { velocity = {force.x, force.y, 0}; }
    /// Slides away from the instigator at forceBeHit.
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};
