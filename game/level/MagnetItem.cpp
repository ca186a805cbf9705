// Starts (or restarts) the scene's magnet when the hero touches it.
#include "level/MagnetItem.h"

#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "level/Magnet.h"
#include "level/PlayingHero.h"

void MagnetItem::OnTriggerEnter2D(engine::Collider2D& other) {
    // A contact that arrives after Destroy was requested must not play the sound, create the
    // effect or restart the magnet's time again.
    if (IsPendingDestroy() || !PlayingHero(other.GetObject())) return;
    SoundManager::PlaySfx(sound, soundVolume);
    const engine::Transform& t = GetTransform();
    if (Effect) GetWorld().Instantiate(*Effect, t.Position(), t.Rotation());
    // Without a magnet in the scene the item is still used up, with its sound and effect.
    if (Magnet* magnet = Magnet::Instance.Get()) magnet->ActiveMagnet(timeUse);
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(MagnetItem, engine::Behaviour) {
    FIELD(timeUse);
    FIELD(Effect);
    FIELD(sound);
    FIELD(soundVolume);
}
