// A kill zone (pits, water, crushers): ends the hero's life at once, and may remove others.
#pragma once

#include "engine/Component.h"
#include "engine/physics/Contacts2D.h"

class KillPlayerOnTouch : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// Also removes damageable objects other than the hero.
    bool killEnemies = false;
    /// Removes every object that enters, the hero included, without any other test.
    bool killAnything = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
