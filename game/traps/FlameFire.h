// A flame jet: a burst every fireRate seconds that burns the hero at most once per burst. The
// burst clip ends by calling Stopped.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Contacts2D.h"

class FlameFire : public engine::Behaviour, public engine::ITriggerHandler {
public:
    float fireRate = 3;  ///< Seconds between two bursts.
    int damageToPlayer = 50;
    engine::Ref<engine::Animator> anim;
    /// A burst is on and has not hurt anyone yet.
    bool isFiring = false;

    /// Starts a burst.
    void Fire();
    /// Ends the burst; called by the burst clip's last frame.
    void Stopped() { isFiring = false; }

    void OnTriggerEnter2D(engine::Collider2D& other) override { Burn(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Burn(other); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Firing();
    void Burn(engine::Collider2D& other);
};
