// The scroll's record lives in the progress store, per level; coins and lives are given always.
#include "level/ScrollItem.h"

#include "contracts/IScrollHud.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"

namespace {
// Searched for at each use and may be null, so callers test it and carry on without the HUD.
IScrollHud* Hud(engine::World& world) { return world.FindObjectOfType<IScrollHud>(); }
}  // namespace

void ScrollItem::IPlay() {
    // Without DefaultValue the record is not consulted, and the scroll stays to be taken.
    if (!DefaultValue::Instance) return;
    const bool collected = GlobalValue::IsScrollLevelAte(ID);
    engine::Log::Info(std::string("Is Collected ") + (collected ? "True" : "False"), &GetObject());
    if (!collected) return;
    isCollected = true;  // a touch before the removal gives nothing
    if (IScrollHud* hud = Hud(GetWorld())) hud->ScrollCollectAnim(ID, true);
    GetWorld().Destroy(&GetObject());
}

void ScrollItem::Collect() {
    // The flag is set before anything is given, so a second touch, or one after IPlay found the
    // scroll recorded, adds nothing.
    if (isCollected) return;
    isCollected = true;
    // The total and the level's mark change together; the mark is what makes IPlay remove this
    // scroll next time.
    if (DefaultValue::Instance) {
        GlobalValue::Scroll(GlobalValue::Scroll() + 1);
        GlobalValue::SetScrollLevelAte(ID);
    }
    SoundManager::PlaySfx(sound);
    // The pool may return null, in which case the scroll is collected without an effect.
    if (effect)
        if (engine::Object* fx = GetWorld().Pool().Take(*effect, true)) fx->GetTransform().SetPosition(GetTransform().Position());
    if (IScrollHud* hud = Hud(GetWorld())) hud->ScrollCollectAnim(ID, false);
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + giveCoin);
    // The lives to add come from the GameManager, so without one only the coins are given.
    if (GameManager* game = GameManager::Instance.Get()) GlobalValue::SaveLives(GlobalValue::SaveLives() + game->scrollLives);
    GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(ScrollItem, engine::Behaviour) {
    FIELD(ID);
    FIELD(sound);
    FIELD(effect);
    FIELD(giveCoin);
    VALUE(isCollected);
}
