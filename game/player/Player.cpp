// The hero's flow operations; movement, health and effects come with the hero.
#include "player/Player.h"

#include "engine/Transform.h"

void Player::Kill() {
    if (!isPlaying) return;
    isPlaying = false;
    isDead = true;
    StopAllRoutines();
}

void Player::RespawnAt(engine::Vec2 pos) {
    GetTransform().SetPosition({pos.x, pos.y, 0});
    isPlaying = true;
    isDead = false;
}

void Player::GameFinish() { isPlaying = false; }

void Player::IPlay() { isPlaying = true; }

ENGINE_CLASS(Player, engine::Behaviour) {
    METHOD(Kill);
    METHOD(GameFinish);
}
