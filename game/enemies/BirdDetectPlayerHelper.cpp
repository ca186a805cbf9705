/*
 * Starts a living bird's chase when an object with an IPlayer component enters the trigger, if
 * chasePlayer allows it.
 */
#include "enemies/BirdDetectPlayerHelper.h"

#include "contracts/IPlayer.h"
#include "enemies/BirdAI.h"
#include "engine/physics/Collider2D.h"

void BirdDetectPlayerHelper::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.GetObject().GetComponent<IPlayer>()) return;
    BirdAI* b = bird.Get();
    if (b && !b->isDead() && b->chasePlayer) b->isChasing(true);
}

ENGINE_CLASS(BirdDetectPlayerHelper, engine::Behaviour) { FIELD(bird); }
