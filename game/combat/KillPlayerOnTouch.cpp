// The kill zone's one contact rule.
#include "combat/KillPlayerOnTouch.h"

#include "contracts/ICanTakeDamage.h"
#include "contracts/ICombatHero.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"

// Sorts whatever enters by a fixed order of rules: killAnything first, then the hero, then other
// damageable objects. The hero's death goes through GameOver rather than deactivation, except
// under killAnything.
void KillPlayerOnTouch::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Object& target = other.GetObject();
    if (killAnything) {
        target.SetActive(false);
        return;
    }
    // This branch returns in every case, so a hero who passes kill zones is not caught by the
    // killEnemies rule below.
    if (ICombatHero* hero = ICombatHero::On(target)) {
        if (hero->PassesKillZones() || !hero->IsPlaying()) return;
        if (GameManager* game = GameManager::Instance.Get()) game->GameOver(false);
        return;
    }
    if (killEnemies && target.GetComponent<ICanTakeDamage>()) target.SetActive(false);
}

ENGINE_CLASS(KillPlayerOnTouch, engine::Behaviour) {
    FIELD(killEnemies);
    FIELD(killAnything);
}
