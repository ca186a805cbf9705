// Taken once, by the hero only.
#include "level/GodItemProp.h"

#include "level/PlayingHero.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"

void GodItemProp::OnTriggerEnter2D(engine::Collider2D& other) {
    // `isWorked` is set before any effect, so a second contact gives nothing more.
    if (isWorked || !PlayingHero(other.GetObject())) return;
    isWorked = true;
    if (useImmediately) {
        GameManager* game = GameManager::Instance.Get();
        // Without a game or a player no god mode starts, but the item is still used up.
        if (IPlayer* hero = game ? game->Player() : nullptr) hero->InitGodmode();
    } else {
        // Adds to the stored count: 2 stored plus the default 3 gives 5.
        GlobalValue::storeGod(GlobalValue::storeGod() + numberAddIfNoUseImmediately);
    }
    SoundManager::PlaySfx(sound);
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(GodItemProp, engine::Behaviour) {
    FIELD(useImmediately);
    FIELD(numberAddIfNoUseImmediately);
    FIELD(sound);
    VALUE(isWorked);
}
