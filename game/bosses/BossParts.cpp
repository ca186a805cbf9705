// The pieces the bosses share.
#include "bosses/BossParts.h"

#include <cmath>

#include "contracts/ICanTakeDamage.h"
#include "contracts/IDropTable.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameflow/GameManager.h"

namespace boss {

namespace {
// Holds steps that bosses have in common as free functions that keep no state of their own and
// work on the boss or parts passed in. During a fight they find and hurt the hero, create the
// health bar and run the hit flash. At death FinishDeath either ends the level or schedules the
// removal, and RemoveBoss leaves the effect and destroys the object.
constexpr float kFlashTime = 0.2f;
}

ICombatHero* Hero(engine::World& world) { return ICombatHero::InScene(world); }

bool FlowIsPlaying() {
    const GameManager* game = GameManager::Instance.Get();
    // Without a manager the level counts as not being played.
    return game && game->State == GameManager::GameState::Playing;
}

void HurtHero(ICombatHero& hero, int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec2 hitPoint) {
    if (ICanTakeDamage* target = hero.HeroObject().GetComponent<ICanTakeDamage>())
        target->TakeDamage(damage, force, instigator, {hitPoint.x, hitPoint.y, 0});
}

IFloatingHealthBar* CreateFloatingBar(engine::Behaviour& owner, engine::Vec2 offset) {
    engine::Object& self = owner.GetObject();
    const engine::Object* templ = engine::LoadTemplate(owner.GetWorld(), "HealthBar");
    if (!templ) {
        engine::Log::Error(self.Name() + ": the health bar template \"HealthBar\" is missing", &self);
        return nullptr;
    }
    const engine::Vec3 at = owner.GetTransform().Position() + engine::Vec3{offset.x, offset.y, 0};
    engine::Object* bar = owner.GetWorld().Instantiate(*templ, at, engine::Quat::Identity());
    IFloatingHealthBar* face = bar->GetComponent<IFloatingHealthBar>();
    if (!face) {
        engine::Log::Error(self.Name() + ": the \"HealthBar\" template has no floating health bar", &self);
        return nullptr;
    }
    // The bar was placed at this offset already; Init gets the same one, so the two must stay
    // equal.
    face->Init(owner.GetTransform(), {offset.x, offset.y, 0});
    return face;
}

float Fraction(int current, int health) {
    // The casts come before the division, since whole numbers would give 0 for anything below full
    // health: 125 of 500 gives 0.25.
    return health > 0 ? static_cast<float>(current) / static_cast<float>(health) : 0.0f;
}

// The cast drops the remainder: 1.5 gives 3.75, so 3 flashes, which take 3 x 0.4 = 1.2 s.
int FlashCount(float blinking) { return static_cast<int>(blinking * 0.5f / kFlashTime); }

// The flag is a reference kept across the waits, so it must outlive the routine. The renderer is
// looked up again after each wait because it may be gone by then. The flag is cleared only at the
// end, so stopping the routine early leaves it true.
engine::Routine Blink(engine::Ref<engine::SpriteRenderer> image, engine::Material white, engine::Material normal,
                      float blinking, bool& isBlinking) {
    isBlinking = true;
    for (int i = 0; i < FlashCount(blinking); ++i) {
        if (engine::SpriteRenderer* r = image.Get()) r->material = white;
        co_await engine::Wait(kFlashTime);
        if (engine::SpriteRenderer* r = image.Get()) r->material = normal;
        co_await engine::Wait(kFlashTime);
    }
    if (engine::SpriteRenderer* r = image.Get()) r->material = normal;
    isBlinking = false;
}

void DisableBodyColliders(engine::Object& object) {
    for (engine::BoxCollider2D* box : object.GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
    for (engine::CircleCollider2D* circle : object.GetComponents<engine::CircleCollider2D>()) circle->SetEnabled(false);
}

engine::Vec3 StepToward(engine::Vec3 from, engine::Vec3 to, float maxDistance) {
    // From (0, 0) toward (3, 4) with a limit of 1 the result is (0.6, 0.8). A target nearer than
    // the limit is reached exactly, not overshot.
    const engine::Vec2 step = engine::Mathf::MoveTowards(engine::Vec2{from.x, from.y}, engine::Vec2{to.x, to.y}, maxDistance);
    return {step.x, step.y, 0};
}

void FinishDeath(engine::Behaviour& self, bool isBoss) {
    if (isBoss) {
        if (GameManager* game = GameManager::Instance.Get()) {
            // Set first, so the stars are in place when GameFinish runs.
            game->MissionStarCollected = 3;
            game->GameFinish(0);
        }
        return;
    }
    // Found by name, so a boss that uses this must register a DisableBoss method.
    self.Invoke("DisableBoss", 2);
    if (IDropTable* drops = self.GetComponent<IDropTable>()) drops->SpawnItem();
}

void RemoveBoss(engine::Behaviour& self, const engine::Ref<engine::Object>& deadFX) {
    // Created before the boss is destroyed, because it takes its position from the boss.
    if (deadFX) self.GetWorld().Instantiate(*deadFX, self.GetTransform().Position(), engine::Quat::Identity());
    self.GetWorld().Destroy(&self.GetObject());
}

}  // namespace boss
