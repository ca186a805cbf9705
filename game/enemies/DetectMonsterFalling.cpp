/*
 * Plays a sound and makes the linked body dynamic when an object tagged "Player" enters; a further
 * entry plays the sound again.
 */
#include "enemies/DetectMonsterFalling.h"

#include "engine/physics/Collider2D.h"

void DetectMonsterFalling::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    SoundManager::PlaySfx(soundShowUp);
    if (engine::Rigidbody2D* body = monsterIV.Get()) body->bodyType = engine::RigidbodyType2D::Dynamic;
}

ENGINE_CLASS(DetectMonsterFalling, engine::Behaviour) {
    FIELD(monsterIV);
    FIELD(soundShowUp);
}
