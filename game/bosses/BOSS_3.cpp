// The third boss.
#include "bosses/BOSS_3.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossParts.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameflow/GameManager.h"

namespace {
constexpr float kArrive = 0.1f;
constexpr engine::Vec2 kDeathPush{0, 200};

// Zero counts as positive, so the push in OnTriggerStay2D has a direction even for a hero who
// stands still.
float SignOrPlus(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

void BOSS_3::Start() {
    rig = GetComponent<engine::Rigidbody2D>();
    if (!anim) anim = GetComponent<engine::Animator>();
    currentHealth = health;
    healthBar = boss::CreateFloatingBar(*this, healthBarOffset);
    if (engine::SpriteRenderer* image = characterImage.Get()) objMat = image->material;
    // Points carried under the boss would fly with it; they stay where the level put them.
    for (const engine::Ref<engine::Transform>& point : PointBackUps)
        if (engine::Transform* t = point.Get(); t && t->IsChildOf(GetTransform())) t->SetParent(nullptr, true);
    currentPatrolPoint = RandomPoint();
    if (!currentPatrolPoint)
        engine::Log::Error(GetObject().Name() + ": the third boss has no PointBackUps, it hovers where it is", &GetObject());
    // Equal at the start, so the boss does not turn until it has really moved sideways.
    oldPos = currentPos = GetTransform().Position().x;
}

// Returns null for an empty list, and callers must expect it. The same point may be drawn twice in
// a row.
engine::Transform* BOSS_3::RandomPoint() const {
    if (PointBackUps.empty()) return nullptr;
    return PointBackUps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(PointBackUps.size())))].Get();
}

// Moves one frame's step and tells whether the target is within 0.1, ignoring z. It must be called
// once per frame: at speed 3 and 0.02 s a frame it covers 0.06 units.
bool BOSS_3::MoveToward(engine::Vec3 target, float speed) {
    engine::Transform& t = GetTransform();
    t.SetPosition(boss::StepToward(t.Position(), target, speed * engine::Time::DeltaTime()));
    const engine::Vec3 at = t.Position();
    return engine::Vec2::Distance({at.x, at.y}, {target.x, target.y}) <= kArrive;
}

// Runs one of three modes a frame: a charge comes first, then the retreat, then the patrol.
// AttackTimer starts the charge, BackUp turns it into a retreat, and arriving from the retreat
// starts the timer again.
void BOSS_3::Update() {
    if (isDead) return;
    const GameManager* game = GameManager::Instance.Get();
    if (attack) {
        ICombatHero* hero = boss::Hero(GetWorld());
        const bool heroDead = game && game->State == GameManager::GameState::Dead;
        // The order matters: the hero is used only after the null check, and the boss moves only
        // if the hero is not dead. Reaching the hero ends the charge as well.
        if (!hero || heroDead || MoveToward(hero->HeroObject().GetTransform().Position(), speedAttack)) {
            BackUp();
            return;
        }
    } else if (backup) {
        const engine::Transform* point = pointBackUp.Get();
        // A missing point counts as reached, so the attack cycle goes on without any points. The
        // retreat flies at twice speedFly, four times the patrol's pace.
        if (!point || MoveToward(point->Position(), 2 * speedFly)) {
            backup = false;
            StartRoutine(AttackTimer());
        }
    } else if (const engine::Transform* point = currentPatrolPoint.Get()) {
        if (MoveToward(point->Position(), 0.5f * speedFly)) currentPatrolPoint = RandomPoint();
    }
    currentPos = GetTransform().Position().x;
    // A positive x scale faces left. Purely vertical movement changes neither side, so the last
    // facing stays.
    if (currentPos < oldPos) GetTransform().SetLocalScale({1, 1, 1});
    if (currentPos > oldPos) GetTransform().SetLocalScale({-1, 1, 1});
    oldPos = currentPos;
}

void BOSS_3::Play() { StartRoutine(AttackTimer()); }

engine::Routine BOSS_3::AttackTimer() {
    // With attackMin 2 and attackMax 5 this waits 2 to 4 s, and the fixed second below makes it 3
    // to 5 s. The floor at 0 covers an attackMax under 1, where the range could turn negative.
    co_await engine::Wait(std::max(engine::Random::Range(attackMin, attackMax - 1), 0.0f));
    co_await engine::Until([] { return boss::FlowIsPlaying(); });
    // Comes after the flow check, so the hero gets at least a second between play resuming and the
    // charge.
    co_await engine::Wait(1);
    attack = true;
    SoundManager::PlaySfx(attackSound);
}

// Calls off a charge and picks a point to retreat to. Update uses it when a charge ends, and
// TakeDamage when the boss is hit.
void BOSS_3::BackUp() {
    attack = false;
    backup = true;
    pointBackUp = RandomPoint();
}

void BOSS_3::OnTriggerStay2D(engine::Collider2D& other) {
    if (isDead) return;
    ICombatHero* hero = ICombatHero::On(other.GetObject());
    if (!hero || !hero->IsPlaying()) return;
    const float now = engine::Time::GameTime();
    // The trigger reports again and again while the bodies overlap, so this spaces the hits.
    // nextDamage holds the time of the last one: with rateDamage 1, a hit at 10 s allows the next
    // at 11 s.
    if (now - nextDamage < rateDamage) return;
    nextDamage = now;
    const float dx = hero->HeroObject().GetTransform().Position().x - GetTransform().Position().x;
    const float vx = hero->HorizontalVelocity(), vy = hero->VerticalVelocity();
    // Pushes the hero away sideways and against its vertical motion. A hero on the right with
    // velocity (4, -8) gets (10, 8), since 4 is raised to the minimum of 10. The push also happens
    // when DamageToPlayer is 0.
    hero->SetForce({SignOrPlus(dx) * std::clamp(std::fabs(vx), 10.0f, 15.0f),
                    -SignOrPlus(vy) * std::clamp(std::fabs(vy), 5.0f, 15.0f)},
                   false);
    if (DamageToPlayer != 0) boss::HurtHero(*hero, DamageToPlayer, {0, 0}, &GetObject(), {0, 0});
}

void BOSS_3::TakeDamage(int damage, engine::Vec2 /*force*/, engine::Object* /*instigator*/, engine::Vec3 /*hitPoint*/) {
    if (isDead) return;
    currentHealth -= damage;
    isDead = currentHealth < 1;
    if (IFloatingHealthBar* bar = healthBar.Get()) bar->UpdateValue(boss::Fraction(currentHealth, health));
    if (isDead) {
        SoundManager::PlaySfx(deadSound);
        if (engine::Animator* a = anim.Get()) a->SetTrigger("Dead");
        boss::DisableBodyColliders(GetObject());
        if (engine::Rigidbody2D* body = rig.Get()) {
            // Made dynamic before the push, because forces do not move a kinematic body; gravity
            // then takes the dead boss down.
            body->bodyType = engine::RigidbodyType2D::Dynamic;
            body->AddForce(kDeathPush);
        }
        boss::FinishDeath(*this, isBoss);
    } else {
        StartRoutine(boss::Blink(characterImage, whiteMaterial, objMat, blinking, isBlinking));
        SoundManager::PlaySfx(hurtSound);
    }
    // Also runs after the killing blow, where it moves nothing because Update returns first for a
    // dead boss.
    BackUp();
}

void BOSS_3::DisableBoss() { boss::RemoveBoss(*this, deadFX); }

ENGINE_CLASS(BOSS_3, engine::Behaviour) {
    FIELD(isBoss);
    FIELD(health);
    FIELD(healthBarOffset);
    FIELD(attackSound);
    FIELD(deadSound);
    FIELD(hurtSound);
    FIELD(deadFX);
    FIELD(speedFly);
    FIELD(speedAttack);
    FIELD(attackMin);
    FIELD(attackMax);
    FIELD(PointBackUps);
    FIELD(DamageToPlayer);
    FIELD(rateDamage);
    FIELD(blinking);
    FIELD(characterImage);
    FIELD(whiteMaterial);
    METHOD(Play);
    METHOD(BackUp);
    METHOD(DisableBoss);
    VALUE(currentHealth);
    VALUE(isDead);
    VALUE(attack);
    VALUE(backup);
    VALUE(isBlinking);
}
