// The second boss.
#include "bosses/BOSS_2.h"

#include <cmath>

#include "bosses/BossParts.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

void BOSS_2::Start() {
    rig = GetComponent<engine::Rigidbody2D>();
    if (!anim) anim = GetComponent<engine::Animator>();
    currentHealth = health;
    healthBar = boss::CreateFloatingBar(*this, healthBarOffset);
    // Remembers the normal material before a hit can change it; TakeDamage passes it to the blink.
    if (engine::SpriteRenderer* image = characterImage.Get()) objMat = image->material;
}

void BOSS_2::Update() {
    if (isDead) return;
    ICombatHero* hero = boss::Hero(GetWorld());
    if (!hero) return;
    engine::Transform& t = GetTransform();
    const engine::Vec3 s = t.LocalScale();
    const bool heroLeft = t.Position().x > hero->HeroObject().GetTransform().Position().x;
    // A positive x scale faces left. Taking the absolute value first keeps the size: a scale of -2
    // becomes 2 with the hero on the left and stays -2 with the hero on the right.
    t.SetLocalScale({std::fabs(s.x) * (heroLeft ? 1.0f : -1.0f), s.y, s.z});
}

// Each call adds another endless rhythm, so a second call would make the boss throw more often.
void BOSS_2::Play() { StartRoutine(AttackRhythm()); }

engine::Routine BOSS_2::AttackRhythm() {
    for (;;) {
        const float pause = engine::Random::Range(MinAttackTime, MaxAttackTime);
        if (engine::Animator* a = anim.Get()) a->SetTrigger("Attack");
        // The trigger comes before the wait, so the first throw animation starts at once and the
        // random pause separates it from the next.
        co_await engine::Wait(pause);
        // Holds the next throw back while the game is not being played.
        co_await engine::Until([] { return boss::FlowIsPlaying(); });
    }
}

void BOSS_2::ThrowStone() {
    SoundManager::PlaySfx(throwSound);
    // The sound has already played, so a boss without a Stone is still heard.
    if (!Stone) return;
    const engine::Vec3 at = attackPoint ? attackPoint->Position() : GetTransform().Position();
    GetWorld().Instantiate(*Stone, at, engine::Quat::Identity());
}

void BOSS_2::TakeDamage(int damage, engine::Vec2 /*force*/, engine::Object* /*instigator*/, engine::Vec3 /*hitPoint*/) {
    if (isDead) return;
    currentHealth -= damage;
    isDead = currentHealth < 1;
    // Updated before the branch, so the bar also shows the killing blow. Health 30 minus damage 30
    // leaves 0, which is dead; 1 left is alive.
    if (IFloatingHealthBar* bar = healthBar.Get()) bar->UpdateValue(boss::Fraction(currentHealth, health));
    if (!isDead) {
        StartRoutine(boss::Blink(characterImage, whiteMaterial, objMat, blinking, isBlinking));
        SoundManager::PlaySfx(hurtSound);
        return;
    }
    SoundManager::PlaySfx(deadSound);
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Dead");
    boss::DisableBodyColliders(GetObject());
    // A kinematic body ignores gravity, so the dead boss stays in place once its colliders are
    // off.
    if (engine::Rigidbody2D* body = rig.Get()) body->bodyType = engine::RigidbodyType2D::Kinematic;
    boss::FinishDeath(*this, isBoss);
}

void BOSS_2::DisableBoss() { boss::RemoveBoss(*this, deadFX); }

ENGINE_CLASS(BOSS_2, engine::Behaviour) {
    FIELD(isBoss);
    FIELD(health);
    FIELD(deadSound);
    FIELD(throwSound);
    FIELD(hurtSound);
    FIELD(healthBarOffset);
    FIELD(deadFX);
    FIELD(Stone);
    FIELD(attackPoint);
    FIELD(MinAttackTime);
    FIELD(MaxAttackTime);
    FIELD(blinking);
    FIELD(characterImage);
    FIELD(whiteMaterial);
    METHOD(Play);
    METHOD(ThrowStone);
    METHOD(DisableBoss);
    VALUE(currentHealth);
    VALUE(isDead);
    VALUE(isBlinking);
}
