// The hero's health: hits, blinking, knock-back, death, respawn and the timed status effects.
#include <algorithm>

#include "contracts/IHeroWeapons.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "player/PlayerJumpPhysics.h"

namespace {
// Damage, death, respawn and the timed effects meet in a few shared fields: isPlaying, isBlinking,
// GodMode, Health and the sprite colour. A hit that passes the guards in TakeDamage lowers Health,
// then starts a blink that blocks further hits or reports the game as lost. Timed effects are
// routines that set a state, wait and undo it. Kill cuts those routines off and therefore undoes
// their states itself, and RespawnAt brings the hero back into play.
constexpr float kBlinkHalfCycle = 0.1f;
constexpr float kRespawnBlinkTime = 1.5f;
constexpr float kTeleportFadeSpeed = 3;
constexpr float kDeathHopSpeed = 7;
}  // namespace

void Player::TakeDamage(int damage, engine::Vec2 /*force*/, engine::Object* instigator, engine::Vec3 hitPoint) {
    if (!isPlaying || (isDogging && doggeType == DoggeType::OverObject) || isBlinking) return;
    // God mode swallows every hit that gets this far. Only an instigator on the Enemies layer is
    // struck back, and only when more than godDamageRate seconds have passed since the last
    // strike, so lasting contact does not strike at each call.
    if (GodMode) {
        if (!instigator || instigator->Layer() != GetWorld().Layers().NameToLayer("Enemies")) return;
        const float now = engine::Time::GameTime();
        if (now <= lastGodDamage + godDamageRate) return;
        lastGodDamage = now;
        if (auto* target = instigator->GetComponent<ICanTakeDamage>())
            target->TakeDamage(godmodeDamage, {0, 0}, &GetObject(), {0, 0, 0});
        return;
    }
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    if (HurtEffect) {
        if (engine::Object* fx = GetWorld().Pool().Take(*HurtEffect, true)) {
            // A hit point of exactly zero means that none was given, as the flame jet passes it;
            // the effect then appears at the instigator.
            const bool noPoint = hitPoint == engine::Vec3{0, 0, 0};
            fx->GetTransform().SetPosition(noPoint && instigator ? instigator->GetTransform().Position() : hitPoint);
        }
    }
    // Health may drop below zero here. A deadly hit only reports to the GameManager, and Kill is
    // what sets the value to 0.
    Health -= damage;
    if (Health > 0) {
        SetAnimTrigger("hurt");
        StartRoutine(BlinkingCo(rateGetDmg));
    } else if (GameManager* game = GameManager::Instance.Get()) {
        game->GameOver(false);
    }
    if (instigator) {
        // The push points away from the instigator: with it at x 5 and the hero at x 3, away is -1
        // and the hero flies left. Equal positions push right.
        const float away = instigator->GetTransform().Position().x > GetTransform().Position().x ? -1.f : 1.f;
        SetForce({knockbackForce * away, 0}, false);
    }
}

// isBlinking doubles as the grace period after a hit, since TakeDamage returns early while it is
// set.
engine::Routine Player::BlinkingCo(float time) {
    isBlinking = true;
    co_await BlinkFor(BlinkCycles(time));
    SetSpriteColor(engine::Color::White());
    isBlinking = false;
}

engine::Routine Player::BlinkFor(int cycles) {
    for (int i = 0; i < cycles; ++i) {
        SetSpriteColor(godBlinkColor);
        co_await engine::Wait(kBlinkHalfCycle);
        SetSpriteColor(engine::Color::White());
        co_await engine::Wait(kBlinkHalfCycle);
    }
}

void Player::GiveHealth(int hearthToGive, engine::Object* /*instigator*/) {
    // Healing stops at the maximum: 90 plus 30 with a maxHealth of 100 gives 100.
    Health = std::min(Health + hearthToGive, maxHealth);
}

void Player::Kill() {
    // The first call clears isPlaying, so a repeated one does not replay the sound and the hop.
    if (!isPlaying) return;
    isPlaying = false;
    forceStannding = false;
    wallSliding = false;
    isDead = true;
    forceRunning = false;
    // Stopped routines never reach their closing lines, so the white sprite and ResetSpecialStates
    // below do that work. isBlinking is left as it is; the respawn blink sets and clears it.
    StopAllRoutines();
    forceStandingRoutine_ = {};
    StopMove();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (engine::AudioSource* slide = soundFx.Get()) slide->Stop();
    SetAnimTrigger("dead");
    SetForce({0, kDeathHopSpeed}, false);
    Health = 0;
    SetSpriteColor(engine::Color::White());
    allowCheckWall = true;
    firstContactWall = true;
    ResetSpecialStates();
}

void Player::RespawnAt(engine::Vec2 pos) {
    GetTransform().SetPosition({pos.x, pos.y, 0});
    if (respawnFX) GetWorld().Instantiate(*respawnFX, {pos.x, pos.y, 0}, respawnFX->GetTransform().Rotation());
    isPlaying = true;
    isDead = false;
    Health = maxHealth;
    fd_timeCounter = 0;
    SoundManager::PlaySfx(respawnSound, 0.8f);
    ResetSpecialStates();
    ResetAnimation();
    if (Controller2D* c = controller.Get()) c->HandlePhysic = true;
    // The blink also shields the fresh hero: 1.5 s gives seven cycles of 0.2 s, so about 1.4 s.
    StartRoutine(BlinkingCo(kRespawnBlinkTime));
}

// God mode and the speed boost end with a death or a respawn.
void Player::ResetSpecialStates() {
    SetGodVolume(0);
    GodMode = false;
    mulSpeedc = 1;
    SetGhostTrail(false);
}

void Player::ResetAnimation() {
    SetAnimFloat("speed", 0);
    SetAnimFloat("height_speed", 0);
    SetAnimBool("isGrounded", true);
    SetAnimBool("isWall", false);
    SetAnimTrigger("reset");
}

void Player::InitGodmode() {
    // A call during god mode neither extends nor restarts the running timer.
    if (GodMode) return;
    StartRoutine(GodmodeCo());
}

engine::Routine Player::GodmodeCo() {
    GodMode = true;
    SetGodVolume(1);
    // With the FX type the wait lasts the full godTimer. Otherwise the blinking itself is the
    // timer and runs in whole cycles, so 0.5 s gives two cycles, about 0.4 s.
    if (godEffectType == GodType::FX) co_await engine::Wait(godTimer);
    else co_await BlinkFor(BlinkCycles(godTimer));
    SetSpriteColor(engine::Color::White());
    SetGodVolume(0);
    GodMode = false;
}

void Player::SpeedBoost(float Xspeed, float time, bool allowEffect) {
    // SpeedBoostCo reads speed and duration from these fields, so they must be set before it
    // starts.
    XXspeed = Xspeed;
    XXtime = time;
    StartRoutine(SpeedBoostCo(allowEffect));
}

engine::Routine Player::SpeedBoostCo(bool allowEffect) {
    mulSpeedc = XXspeed;
    if (allowEffect) SetGhostTrail(true);
    co_await engine::Wait(XXtime);
    mulSpeedc = 1;
    SetGhostTrail(false);
}

void Player::Frozen(bool is_enable) {
    // Cleared on freezing and on thawing alike, so the hero starts again from rest.
    input = {0, 0};
    velocity = {0, 0, 0};
    isFrozen = is_enable;
    if (engine::Animator* a = anim.Get()) a->SetEnabled(!is_enable);
}

void Player::Teleport(engine::Ref<engine::Transform> newPos, float timer) {
    // The position is read now, so the target may vanish during the fade. Without a target the
    // hero fades out and in on the spot.
    TeleportTo(newPos ? newPos->Position() : GetTransform().Position(), timer);
}

void Player::TeleportTo(engine::Vec3 destination, float timer) { StartRoutine(TeleportCo(destination, timer)); }

engine::Routine Player::TeleportCo(engine::Vec3 newPos, float timer) {
    StopMove();
    // Keeps TakeDamage and Kill from acting until the hero is fully visible again.
    isPlaying = false;
    engine::Color color = imageCharacterSprite ? imageCharacterSprite->color : engine::Color::White();
    float alpha = 1;
    auto show = [&] {
        color.a = engine::Mathf::Clamp01(alpha);
        SetSpriteColor(color);
    };
    // At 3 per second a fade takes about a third of a second. The last step may overshoot 0 or 1,
    // which the clamp in show absorbs. The move waits until the hero is invisible.
    while (alpha > 0) {
        alpha -= kTeleportFadeSpeed * engine::Time::DeltaTime();
        show();
        co_await engine::NextFrame();
    }
    GetTransform().SetPosition(newPos);
    co_await engine::Wait(timer);
    while (alpha < 1) {
        alpha += kTeleportFadeSpeed * engine::Time::DeltaTime();
        show();
        co_await engine::NextFrame();
    }
    SetSpriteColor(engine::Color::White());
    isPlaying = true;
}

void Player::SetTripleDarts() {
    if (IRangeWeapon* darts = GetComponent<IRangeWeapon>()) darts->SetNormalSpread(3);
}

void Player::SetSpriteColor(engine::Color color) {
    if (engine::SpriteRenderer* sprite = imageCharacterSprite.Get()) sprite->color = color;
}

void Player::SetGodVolume(float volume) {
    if (engine::AudioSource* god = godAudioSource.Get()) god->SetVolume(volume);
}
