// A contact zone that hurts the hero at a fixed rate; its owner may be stomped from above.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/physics/Contacts2D.h"

class GiveDamageToPlayer : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// One-shot hazards: the zone's object goes after it hurt the hero.
    bool isDestroyWhenHitPlayer = false;
    /// Created where the zone was destroyed.
    engine::Ref<engine::Object> DestroyFx;
    /// Damage per hit; 0 never hurts.
    int DamageToPlayer = 35;
    /// Least time between two hits (and stomps), seconds.
    float rateDamage = 0.2f;
    engine::Vec2 pushPlayerBack{8, 5};
    /// Game time of the last hit or stomp.
    float nextDamage = 0;
    bool canBeKillOnHead = false;
    /// The stomp's bounce, not mirrored.
    engine::Vec2 pushPlayerBeJumpOn{0, 6};
    /// What a stomp deals to the zone's own object.
    int damageOnHead = 0;
    /// The hero stomps when strictly above it; the zone itself when unset.
    engine::Ref<engine::Transform> headPoint;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Touch(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Touch(other); }

private:
    void Touch(engine::Collider2D& other);
};
