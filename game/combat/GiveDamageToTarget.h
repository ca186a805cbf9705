// A contact zone that hurts any damageable object on chosen layers, once or repeatedly.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/physics/Contacts2D.h"

class GiveDamageToTarget : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// Contact: hurt on any contact; FallTo: only while the hero is not moving up.
    enum class DEALDAMAGETOPLAYER { Contact = 0, FallTo = 1 };

    DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
    /// Named as the instigator; the zone's own object when unset.
    engine::Ref<engine::Object> Owner;
    /// Damage per hit; 0 switches the zone off.
    int Damage = 20;
    engine::LayerMask targetLayer;
    /// Push given when the hero is the target.
    engine::Vec2 pushTargetForce{0, 0};
    /// Hurt again after damageRate; otherwise once per activation.
    bool repeatDamage = true;
    float damageRate = 0.1f;
    /// A hit happened and its pause (or the single shot) is not over.
    bool isWorked = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Touch(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Touch(other); }

protected:
    void OnEnable() override { isWorked = false; }

private:
    void Touch(engine::Collider2D& other);
    engine::Routine Rearm();
};
