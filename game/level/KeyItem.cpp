// Only the scene's hero picks the key up; the flow's key flag drives the HUD icon.
#include "level/KeyItem.h"

#include "contracts/IPlayer.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "level/PlayingHero.h"

void KeyItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsPendingDestroy()) return;
    GameManager* game = GameManager::Instance.Get();
    IPlayer* hero = game ? game->Player() : nullptr;
    if (!hero || &other.GetObject() != &hero->GetObject() || !PlayingHero(other.GetObject())) return;
    if (effect) GetWorld().Instantiate(*effect, GetTransform().Position(), engine::Quat::Identity());
    SoundManager::PlaySfx(sound);
    game->isHasKey(true);
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(KeyItem, engine::Behaviour) {
    FIELD(sound);
    FIELD(effect);
}
