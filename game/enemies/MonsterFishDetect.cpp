/*
 * Starts the fish's leap once; fired_ is set first, so another player collider entering before the
 * tripwire is destroyed does nothing.
 */
#include "enemies/MonsterFishDetect.h"

#include "enemies/MonsterFish.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

void MonsterFishDetect::OnTriggerEnter2D(engine::Collider2D& other) {
    if (fired_ || !other.GetObject().CompareTag("Player")) return;
    fired_ = true;
    if (MonsterFish* fish = monster.Get()) fish->Attack();
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(MonsterFishDetect, engine::Behaviour) { FIELD(monster); }
