// Fires once: the hero entering the area starts its music, looping.
#include "audio/ChangeGameMusic.h"

#include "audio/PlayerLookup.h"
#include "engine/physics/Collider2D.h"

ENGINE_CLASS(ChangeGameMusic, engine::Behaviour) { FIELD(gameMusic); }

void ChangeGameMusic::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isWorked || !PlayerLookup::IsPlayer(other.GetObject())) return;
    SoundManager::PlayMusic(gameMusic, true);
    isWorked = true;
}
