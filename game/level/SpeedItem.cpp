// Boosts the hero that touches it.
#include "level/SpeedItem.h"

#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "level/PlayingHero.h"

// Gives the boost at most once: a contact that comes after the item has been queued for
// destruction is dropped, so two hero colliders cannot both trigger it. Objects for which
// PlayingHero returns null leave the item in place.
void SpeedItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsPendingDestroy()) return;
    IPlayer* hero = PlayingHero(other.GetObject());
    if (!hero) return;
    SoundManager::PlaySfx(sound, soundVolume);
    hero->SpeedBoost(mulSpeed, time, allowShadowEffect);
    const engine::Transform& t = GetTransform();
    if (Effect) GetWorld().Instantiate(*Effect, t.Position(), t.Rotation());
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(SpeedItem, engine::Behaviour) {
    FIELD(mulSpeed);
    FIELD(time);
    FIELD(Effect);
    FIELD(sound);
    FIELD(allowShadowEffect);
    FIELD(soundVolume);
}
