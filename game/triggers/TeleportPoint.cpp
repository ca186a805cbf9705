// Only the hero, and only while it plays: a hero in transit arriving on a pad stays there.
#include "triggers/TeleportPoint.h"

#include "contracts/ICombatHero.h"
#include "contracts/IPlayer.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"

void TeleportPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    const GameManager* game = GameManager::Instance.Get();
    IPlayer* hero = game ? game->Player() : nullptr;
    const ICombatHero* playing = hero ? ICombatHero::On(hero->GetObject()) : nullptr;
    if (!playing || !playing->IsPlaying() || !other.GetObject().GetComponent<IPlayer>()) return;
    if (::Teleport* pair = Teleport.Get())
        pair->TeleportPlayer(GetTransform().Position());
    else
        engine::Log::Error(GetObject().Name() + ": TeleportPoint has no Teleport", &GetObject());
}

ENGINE_CLASS(TeleportPoint, engine::Behaviour) { FIELD(Teleport); }
