// The shared pieces of the self-contained enemies.
#include "enemies/EnemyKit.h"

#include <cmath>

#include "contracts/ICombatHero.h"
#include "contracts/IController2D.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"

namespace enemy_kit {
namespace {
// Stateless helpers that work on what the caller owns: health and velocity come in by reference
// and are changed in place. A hit goes through LoseHealth, and when that returns true the caller
// runs its own death steps and then Die. After a FALLOUT death, Fall can carry on from the
// velocity that Die has set, if called each frame.
constexpr float kFallGravity = 35;
constexpr float kFallJump = 8;
constexpr float kDestroyDelay = 1;
}  // namespace

// With health 50, a hit of 20 leaves 30 and sets the bar to 0.6. Reaching exactly 0 kills, and a
// larger hit passes the bar a negative share. The hit sound is skipped on a kill, which leaves the
// caller free to play its death sound.
bool LoseHealth(int& currentHealth, int health, int damage, HealthBarEnemyNew* bar, const SoundManager::Clip& soundHit) {
    currentHealth -= damage;
    if (bar) bar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
    if (currentHealth > 0) {
        SoundManager::PlaySfx(soundHit);
        return false;
    }
    return true;
}

HealthBarEnemyNew* CreateHealthBar(engine::Component& owner, engine::Vec2 offset) {
    engine::World& world = owner.GetWorld();
    const engine::Object* templ = engine::LoadTemplate(world, "HealthBar");
    const std::string& name = owner.GetObject().Name();
    if (!templ) {
        engine::Log::Error(name + ": the health bar template \"HealthBar\" is missing", &owner.GetObject());
        return nullptr;
    }
    const engine::Vec3 at = owner.GetTransform().Position() + engine::Vec3{offset.x, offset.y, 0};
    auto* bar = world.Instantiate(*templ, at, engine::Quat::Identity())->GetComponent<HealthBarEnemyNew>();
    if (!bar) {
        engine::Log::Error(name + ": the \"HealthBar\" template has no HealthBarEnemyNew", &owner.GetObject());
        return nullptr;
    }
    bar->Init(owner.GetTransform(), {offset.x, offset.y, 0});
    return bar;
}

void MirrorBar(HealthBarEnemyNew* bar, const engine::Transform& enemy) {
    if (!bar) return;
    engine::Transform& t = bar->GetTransform();
    const engine::Vec3 s = t.LocalScale();
    const float sign = enemy.LocalScale().x > 0 ? 1.0f : -1.0f;
    // Taking the absolute value first makes repeated calls harmless: a bar at -0.5 on an enemy
    // with positive scale becomes 0.5 and stays there.
    t.SetLocalScale({sign * std::fabs(s.x), s.y, s.z});
}

// An exact comparison, so even a slight turn about y counts as facing left. TurnAbout keeps to it
// by writing exactly 0 or 180.
bool FacingRight(const engine::Transform& t) { return t.Rotation().y == 0; }

void TurnAbout(engine::Transform& t) {
    const engine::Vec3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, FacingRight(t) ? 180.0f : 0.0f, 0});
}

void Die(engine::Behaviour& self, DIEBEHAVIOR style, const engine::Ref<engine::Object>& destroyEffect,
         IController2D* controller, engine::Vec3& velocity, float effectRise) {
    switch (style) {
        case DIEBEHAVIOR::BLOWUP:
            if (destroyEffect)
                if (engine::Object* fx = self.GetWorld().Pool().Take(*destroyEffect, true))
                    fx->GetTransform().SetPosition(self.GetTransform().Position() + engine::Vec3{0, effectRise, 0});
            self.GetWorld().Destroy(&self.GetObject());
            // Returns before the delayed call below, since the object is already being destroyed.
            return;
        case DIEBEHAVIOR::FALLOUT:
            if (controller) controller->SetHandlePhysic(false);
            velocity = {0, kFallJump, 0};
            break;
        case DIEBEHAVIOR::NORMAL: break;
    }
    // Called by name, so the class of self must register a DestroyObject method, as
    // EnemyHitAndHide does.
    self.Invoke("DestroyObject", kDestroyDelay);
}

void Fall(IController2D* controller, engine::Vec3& velocity, float dt) {
    velocity.y -= kFallGravity * dt;
    if (controller) controller->MoveBy(velocity * dt);
}

engine::Object* Hero(engine::World& world) { return ICombatHero::SceneHeroObject(world); }

engine::Vec2 HeroCentre(engine::Object& hero) {
    if (auto* body = hero.GetComponent<engine::Collider2D>()) {
        const engine::Bounds2D b = body->Bounds();
        // Bounds from (1, 0) to (2, 3) give (1.5, 1.5).
        return {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
    }
    const engine::Vec3 p = hero.GetTransform().Position();
    return {p.x, p.y};
}

}  // namespace enemy_kit
