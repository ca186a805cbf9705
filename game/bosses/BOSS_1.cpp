// The first boss's body: the fight's start, walking and punching, hits, blinks and the two deaths.
#include "bosses/BOSS_1.h"

#include <cmath>

#include "bosses/Boss1AttackOrder.h"
#include "bosses/BossHealthbar.h"
#include "bosses/BossParts.h"
#include "contracts/ICombatHero.h"
#include "contracts/IControllerInput.h"
#include "contracts/IDropTable.h"
#include "contracts/IMenuManager.h"
#include "contracts/IScreenFader.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "gameflow/GameManager.h"

namespace {
// Runs the boss on a set of flags and one velocity shared by frame callbacks, routines and timed
// calls. Play opens the fight once; PlayCo then sets up the health bar, waits out the entrance and
// hands over to the attack order. Update turns the flags into a velocity and may start a punch,
// and LateUpdate passes that velocity to the collision controller. TakeDamage lowers the health
// and, on the last hit, stops running routines and timed calls before it starts one of two deaths.
// Attack flags hold back walking, so code that cuts an attack short must also call
// ClearAttackFlags.
constexpr float kShowupTime = 1;
constexpr float kPunchLength = 1;
constexpr float kPunchPauseMin = 1, kPunchPauseMax = 3;
constexpr float kHurtVolume = 0.7f;
constexpr float kDisableDelay = 2;
constexpr engine::Vec2 kPunchForce{0, 3};

/// World positions of the points under `group` that are not at the group itself, in order; the
/// group is then detached so the points stay where the level put them.
std::vector<engine::Vec3> CollectPoints(engine::Transform* group) {
    std::vector<engine::Vec3> points;
    if (!group) return points;
    const engine::Vec3 own = group->Position();
    // Only copies of the positions are kept, so moving a point later does not change the list.
    for (engine::Transform* t : group->Descendants())
        if (!engine::Mathf::Approximately(t->Position(), own)) points.push_back(t->Position());
    group->SetParent(nullptr, true);
    return points;
}
}  // namespace

void BOSS_1::Awake() {
    controller = GetComponent<IController2D>();
    checkTargetHelper = GetComponent<ITargetSensor>();
    anim = GetComponent<engine::Animator>();
    // Its own order first, so a mini-boss and the final boss may share a level.
    boss1AttackOrder = GetComponent<Boss1AttackOrder>();
    if (!boss1AttackOrder) boss1AttackOrder = GetWorld().FindObjectOfType<Boss1AttackOrder>();
    // Remembered as the normal look: it is handed to Blink, and TakeDamage puts it back by hand
    // when death cuts a blink off.
    if (engine::SpriteRenderer* image = characterImage.Get()) objMat = image->material;
    _direction = isFacingRight() ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
    currentHealth = health;
    ghostSprite = GetComponent<IGhostTrail>();
    if (IGhostTrail* ghost = ghostSprite.Get()) ghost->SetAllowGhost(false);
    // Read in Awake, before the boss walks; points parented to it would otherwise be carried along
    // and give different positions later.
    flyPoints = CollectPoints(flyPointGroup.Get());
    disappearPoints = CollectPoints(disappearPointGroup.Get());
    if (!controller) engine::Log::Error(GetObject().Name() + ": the first boss has no collision controller", &GetObject());
}

void BOSS_1::Play() {
    if (isPlaying) return;
    // Set before the routine starts, so a second Play does nothing. TakeDamage accepts hits from
    // this moment on, during the entrance too.
    isPlaying = true;
    StartRoutine(PlayCo());
}

engine::Routine BOSS_1::PlayCo() {
    // The bar chosen here must match the branch in TakeDamage, which reports raw health to the
    // boss bar and a fraction of the maximum to the floating one.
    if (bossType == BOSSTYPE::BOSS)
        BossHealthbar::Init(bossIcon, static_cast<float>(health));
    else
        healthBar = boss::CreateFloatingBar(*this, healthBarOffset);
    SoundManager::PlaySfx(showupSound);
    SetTrigger("showup");
    co_await engine::Wait(kShowupTime);
    moving = true;
    if (Boss1AttackOrder* order = boss1AttackOrder.Get())
        order->Play();
    else
        engine::Log::Error(GetObject().Name() + ": no Boss1AttackOrder in the scene, the boss only walks and punches",
                           &GetObject());
}

void BOSS_1::Update() {
    // Sent before the new velocity is worked out, so the animator gets the speed left by the
    // previous frame. It stands above the early return so that the walk animation also drops to 0
    // while an attack holds the boss.
    if (engine::Animator* a = anim.Get()) a->SetFloat("speed", std::fabs(velocity.x));
    // While one of these states is on, no chasing, punching or gravity is worked out here.
    // isAttackSpeed is not in the list, because a speed attack still needs the walking and
    // PunchIfInReach below.
    if (isDead || !boss::FlowIsPlaying() || disapearing || isSuperAttacking || isFallingObjectAttack_ || isFlyingAttack ||
        isTornadoAttacking || isBoomerangeAttacking) {
        velocity.x = 0;
        if (isSuperAttacking) LookAtPlayer();
        return;
    }
    bool chase = false;
    if (moving) Chase(chase);
    if (isPlaying) PunchIfInReach();
    const float dt = engine::Time::DeltaTime();
    const bool grounded = controller && controller->Touching().below;
    const float target = moving ? _direction.x * speed * mulSpeed : 0.0f;
    // Eases towards the target speed, more slowly in the air (0.2) than on the ground (0.1).
    velocity.x = engine::Mathf::SmoothDamp(velocity.x, target, velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
    velocity.y -= gravity * dt;
    // Stopping is immediate, not eased: with nobody to chase, or during a pause, the stored speed
    // is cleared and the next chase builds up from 0.
    if (!chase || !moving) velocity.x = 0;
}

void BOSS_1::Chase(bool& chase) {
    ITargetSensor* sensor = checkTargetHelper.Get();
    ICombatHero* hero = Hero();
    if (sensor && sensor->CheckTarget(1) && hero) {
        isPlayerInRange = true;
        const float dx = std::fabs(HeroPosition().x - GetTransform().Position().x);
        // Close to the hero's x the boss stands still, so it does not keep turning round on the
        // spot. At a distance of 0.2 it still follows a grounded hero but not a jumping one; at
        // 0.05 it follows neither. isPlayerInRange stays true in this zone.
        if (!((dx < 0.3f && !hero->IsGrounded()) || dx <= 0.1f)) {
            FaceHero(*hero);
            chase = true;
        }
    } else {
        isPlayerInRange = false;
    }
}

// Punches only once its fight has started: a hero who walks up to it before that is not hit.
void BOSS_1::PunchIfInReach() {
    // An Auto punch needs the last one finished and more than MA_rate seconds gone since it began.
    // With a rate of 0.5 the one-second punch sets the pace; with a rate of 3 the rate does. The
    // other kind depends on isAttackSpeed alone.
    const bool autoPunch = !isMeleeAttacking && engine::Time::GameTime() > ME_LastAttack + MA_rate &&
                           punchType == PUNCHTYPE::Auto && !isDoingOtherAttacking();
    const bool speedPunch = punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed;
    if ((autoPunch || speedPunch) && MeleePoint && HeroInCircle(engine::Vec2{MeleePoint->Position().x, MeleePoint->Position().y}, meleeDamageZone, nullptr)) {
        MeleeAttack();
        Pause(kPunchPauseMin, kPunchPauseMax);
    }
}

void BOSS_1::LateUpdate() {
    if (isDead) return;
    // Drops the vertical speed as well, so the MoveBy below adds nothing to the boss's position
    // during the flying attack.
    if (isFlyingAttack) velocity = {};
    IController2D* c = controller.Get();
    if (!c) return;
    c->MoveBy(velocity * engine::Time::DeltaTime());
    const IController2D::Contacts touching = c->Touching();
    // Without this, gravity from Update would pile up while the boss stands and fling it down at
    // the first ledge; under a ceiling it ends the rise at once.
    if (touching.above || touching.below) velocity.y = 0;
}

// An exact comparison is enough because Flip sets the turn to exactly 0 or 180 degrees.
bool BOSS_1::isFacingRight() const { return GetTransform().Rotation().y == 0; }

void BOSS_1::Flip() {
    _direction = _direction * -1.0f;
    // isFacingRight still reads the old turn here, so right becomes 180 and left becomes 0.
    // _direction is negated in the same call because Update walks along it, and the two must
    // agree.
    GetTransform().SetEulerAngles({0, isFacingRight() ? 180.0f : 0.0f, 0});
}

void BOSS_1::FaceHero(ICombatHero& hero) {
    const float heroX = hero.HeroObject().GetTransform().Position().x;
    const float x = GetTransform().Position().x;
    // Both comparisons are strict, so a hero at exactly the same x causes no turn.
    if ((isFacingRight() && heroX < x) || (!isFacingRight() && heroX > x)) Flip();
}

void BOSS_1::LookAtPlayer() {
    if (ICombatHero* hero = Hero()) FaceHero(*hero);
}

// Covers the same six attack flags that make Update return early. The speed attack is left out, so
// an Auto boss may punch during it.
bool BOSS_1::isDoingOtherAttacking() const {
    return isFlyingAttack || isFallingObjectAttack_ || isSuperAttacking || disapearing || isTornadoAttacking ||
           isBoomerangeAttacking;
}

void BOSS_1::Pause(float min, float max) {
    // An older pause must be stopped first, or it would set moving again too early: with a
    // 3-second pause begun at 0 and another at 2, the boss would walk at 3 instead of 5.
    if (pause_) StopRoutine(pause_);
    pause_ = StartRoutine(IdleDelay(min, max));
}

engine::Routine BOSS_1::IdleDelay(float min, float max) {
    moving = false;
    co_await engine::Wait(engine::Random::Range(min, max));
    moving = true;
}

// Only starts the punch: the damage is dealt by AnimMeleeAttack, and the flag is lifted by the
// timed FinishMeleeAttack. The start time is stored here, so MA_rate counts from start to start.
void BOSS_1::MeleeAttack() {
    isMeleeAttacking = true;
    ME_LastAttack = engine::Time::GameTime();
    SetTrigger(animMeleeAttackTrigger.c_str());
    Invoke("FinishMeleeAttack", kPunchLength);
}

void BOSS_1::AnimMeleeAttack() {
    engine::Vec2 point;
    // Reach is tested again at the moment of impact, so a hero who has stepped out since the punch
    // began is not hurt. The sound plays either way.
    if (MeleePoint && HeroInCircle({MeleePoint->Position().x, MeleePoint->Position().y}, meleeDamageZone, &point))
        if (ICombatHero* hero = Hero()) boss::HurtHero(*hero, givePlayerDamage, kPunchForce, &GetObject(), point);
    SoundManager::PlaySfx(attackSound);
}

void BOSS_1::FinishMeleeAttack() { isMeleeAttacking = false; }

void BOSS_1::TakeDamage(int damage, engine::Vec2 /*force*/, engine::Object* /*instigator*/, engine::Vec3 /*hitPoint*/) {
    // Hits are dropped before the fight, after death, while the boss has disappeared and while it
    // prepares the flying attack.
    if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) return;
    currentHealth -= damage;
    // With 10 health left, a hit of 10 leaves 0 and one of 12 leaves -2; both are below 1 and
    // kill. The value is not clamped before it goes to the bar.
    isDead = currentHealth < 1;
    if (bossType == BOSSTYPE::SUPER_ENEMY) {
        if (IFloatingHealthBar* bar = healthBar.Get()) bar->UpdateValue(boss::Fraction(currentHealth, health));
    } else {
        BossHealthbar::UpdateHealth(static_cast<float>(currentHealth));
    }
    if (!isDead) {
        // A hit during a punch skips the hit trigger, so it does not compete with the punch
        // animation; the blink and the sound still follow.
        if (!isMeleeAttacking) SetTrigger("hit");
        StartRoutine(boss::Blink(characterImage, whiteMaterial, objMat, blinking, isBlinking));
        SoundManager::PlaySfx(hurtSound, kHurtVolume);
        return;
    }
    // Must come before the death is started, since it would stop FinishLevelDeath, and
    // CancelInvoke would drop the DisableBoss call. What the stopped routines and calls would have
    // undone, such as the blink material and isMeleeAttacking, is reset by hand below.
    StopAllRoutines();
    CancelInvoke();
    ClearAttackFlags();
    isBlinking = false;
    if (engine::SpriteRenderer* image = characterImage.Get()) image->material = objMat;
    SetBool("isDead", true);
    boss::DisableBodyColliders(GetObject());
    if (deadBehavior == DEAD_BEHAIVIOR::None) {
        SetTrigger("die");
        Invoke("DisableBoss", kDisableDelay);
        SoundManager::PlaySfx(deadSound);
        if (IDropTable* drops = GetComponent<IDropTable>()) drops->SpawnItem();
    } else {
        StartRoutine(FinishLevelDeath());
    }
}

// Puts back what an interrupted attack routine can no longer reset itself, including the speed
// factor, the ghost trail and a boomerang still in flight. isPlaying, moving and isDead are left
// as they are.
void BOSS_1::ClearAttackFlags() {
    disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack_ = false;
    isFlyingAttack = isFlyingAttackPrepare = isTornadoAttacking = TA_allowSpawn = false;
    isBoomerangeAttacking = allowThrowObject = isMeleeAttacking = false;
    mulSpeed = 1;
    if (IGhostTrail* ghost = ghostSprite.Get()) ghost->SetAllowGhost(false);
    if (engine::Object* boomerang = _BA_bullet.Get()) GetWorld().Destroy(boomerang);
    _BA_bullet = nullptr;
}

void BOSS_1::Explode() {
    // Blasts spread to both sides but only upwards from the boss's position: a size of (2, 3)
    // gives x from -2 to 2 and y from 0 to 3.
    const engine::Vec3 at = GetTransform().Position() +
                            engine::Vec3{engine::Random::Range(-dieExplosionSize.x, dieExplosionSize.x),
                                         engine::Random::Range(0.0f, dieExplosionSize.y), 0};
    if (dieExplosionFX) GetWorld().Instantiate(*dieExplosionFX, at, engine::Quat::Identity());
    SoundManager::PlaySfx(dieExplosionSound);
    if (engine::Camera* camera = engine::Camera::Main()) camera->Shake(_eqTime, _eqSpeed, _eqSize);
}

// Counting from the killing hit, three blasts come at about 1, 1.5 and 2 seconds. The white fade
// begins at 2.5 with four more, at 2.5, 3, 3.5 and 4, and the last gap ends at 4.5. That matches
// the two-second fade, so a change to kLastBlasts, kBlastGap or kWhiteIn needs the others checked.
engine::Routine BOSS_1::FinishLevelDeath() {
    constexpr int kFirstBlasts = 3, kLastBlasts = 4;
    constexpr float kBlastGap = 0.5f, kWhiteIn = 2, kWhiteOut = 1;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(true);
    if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
    GameManager* game = GameManager::Instance.Get();
    // Set ahead of the GameFinish call at the end, so the stars are already in place when the
    // level is closed.
    if (game) game->MissionStarCollected = 3;
    if (IControllerInput* input = GetWorld().FindObjectOfType<IControllerInput>()) input->StopMove();
    if (IMenuManager* menu = GetWorld().FindObjectOfType<IMenuManager>()) {
        menu->TurnController(false);
        menu->TurnGUI(false);
    }
    co_await engine::Wait(1);
    for (int i = 0; i < kFirstBlasts; ++i) {
        Explode();
        co_await engine::Wait(kBlastGap);
    }
    IScreenFader* fader = GetWorld().FindObjectOfType<IScreenFader>();
    if (fader) fader->Show(kWhiteIn, engine::Color::White());
    for (int i = 0; i < kLastBlasts; ++i) {
        Explode();
        co_await engine::Wait(kBlastGap);
    }
    if (fader) fader->Hide(kWhiteOut);
    if (game) game->GameFinish(1);
    // Left until last, when the routine running on this object has nothing more to do.
    GetObject().SetActive(false);
}

void BOSS_1::DisableBoss() {
    if (deadFX) GetWorld().Instantiate(*deadFX, GetTransform().Position(), engine::Quat::Identity());
}

// Stops the routines first, so that none of them can raise a flag again after the clearing.
void BOSS_1::IGameOver() {
    StopAllRoutines();
    ClearAttackFlags();
}

ICombatHero* BOSS_1::Hero() const { return boss::Hero(GetWorld()); }

engine::Vec2 BOSS_1::HeroPosition() const {
    ICombatHero* hero = Hero();
    // Without a hero the boss's own centre is returned, so callers get a usable point; those that
    // need a real hero must check Hero() themselves, as Chase does.
    if (!hero) return Centre();
    const engine::Vec3 p = hero->HeroObject().GetTransform().Position();
    return {p.x, p.y};
}

engine::Vec2 BOSS_1::Centre() const {
    const engine::Vec3 c = centerPoint ? centerPoint->Position() : GetTransform().Position();
    return {c.x, c.y};
}

// Searches only the player layer named by the GameManager, so without one nothing is ever in
// reach. hitPoint is written on a hit only, and may be null when the caller just needs a yes or
// no.
engine::Object* BOSS_1::HeroInCircle(engine::Vec2 at, float radius, engine::Vec2* hitPoint) const {
    const GameManager* game = GameManager::Instance.Get();
    if (!game) return nullptr;
    const engine::RaycastHit2D hit =
        GetWorld().GetSystem<engine::Physics2D>().OverlapCircle(at, radius, engine::QueryFilter(game->playerLayer));
    if (hit && hitPoint) *hitPoint = hit.point;
    return hit ? hit.object : nullptr;
}

// With no animator this does nothing, so the fight's logic runs on without animation.
void BOSS_1::SetTrigger(const char* name) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}

void BOSS_1::SetBool(const char* name, bool value) {
    if (engine::Animator* a = anim.Get()) a->SetBool(name, value);
}

ENGINE_ENUM(BOSS_1::BOSSTYPE, BOSS, SUPER_ENEMY);
ENGINE_ENUM(BOSS_1::PUNCHTYPE, Auto, OnlySpeedAttack, None);
ENGINE_ENUM(BOSS_1::DEAD_BEHAIVIOR, FinishLevel, None);

ENGINE_CLASS(BOSS_1, BossManager) {
    FIELD(bossType);
    FIELD(bossIcon);
    FIELD(deadBehavior);
    FIELD(speed);
    FIELD(health);
    FIELD(healthBarOffset);
    FIELD(gravity);
    FIELD(_eqTime);
    FIELD(_eqSpeed);
    FIELD(_eqSize);
    FIELD(centerPoint);
    FIELD(deadFX);
    FIELD(showupSound);
    FIELD(attackSound);
    FIELD(deadSound);
    FIELD(hurtSound);
    FIELD(mulSpeed);
    FIELD(dieExplosionFX);
    FIELD(dieExplosionSize);
    FIELD(dieExplosionSound);
    FIELD(blinking);
    FIELD(whiteMaterial);
    FIELD(characterImage);
    FIELD(punchType);
    FIELD(MA_rate);
    FIELD(meleeDamageZone);
    FIELD(givePlayerDamage);
    FIELD(MeleePoint);
    FIELD(animMeleeAttackTrigger);
    FIELD(disappearSound);
    FIELD(disappearPointGroup);
    FIELD(useTrack);
    FIELD(ts_timeToLive);
    FIELD(Stone);
    FIELD(attackPoint);
    FIELD(speadBullet);
    FIELD(throwSound);
    FIELD(speedAttackSound);
    FIELD(speedAttackTime);
    // A separate setting from `speed`, differing only in its capital; the walk in Update uses the
    // lower-case one.
    FIELD(Speed);
    FIELD(speedAttackUseGhostFX);
    FIELD(SuperAttackBullet);
    FIELD(delayPerAttack);
    FIELD(attackTimes);
    FIELD(superAttackSound);
    FIELD(useWaveAnimation);
    FIELD(numberBulletFA);
    FIELD(delayFA);
    FIELD(speedFA);
    FIELD(spaceFA);
    FIELD(distancePlayerHeadFA);
    FIELD(soundBPrepareFA);
    FIELD(soundAttackFA);
    FIELD(fallingAttackBullet);
    FIELD(layerGround);
    FIELD(flyPointGroup);
    FIELD(fly_speed);
    FIELD(waitingBeforeAttack);
    FIELD(flyAttackSpeed);
    FIELD(flyingAttackDamage);
    FIELD(FlyingAttackBeginFX);
    FIELD(soundFlyingAttackPrepare);
    FIELD(soundFlyingAttackExplosion);
    FIELD(airAttackSound);
    FIELD(spreadBullet);
    FIELD(spreadBulletAttackSound);
    FIELD(TA_Trigger);
    FIELD(TA_twoDirection);
    FIELD(TA_damagePerBullet);
    FIELD(TA_bulletSpeed);
    FIELD(TA_Tornado);
    FIELD(TA_sound);
    FIELD(TA_numberOfTornado);
    FIELD(TA_timneDelayTornado);
    FIELD(TA_earthQuakeFX);
    FIELD(BA_bullet);
    FIELD(BA_startPoint);
    FIELD(BA_distance);
    FIELD(BA_bulletSpeed);
    FIELD(BA_soundBegin);
    FIELD(BA_soundEnd);
    // Invoke finds FinishMeleeAttack and DisableBoss by these names, so renaming either means
    // changing its string in this file too.
    METHOD(AnimMeleeAttack);
    METHOD(FinishMeleeAttack);
    METHOD(DisableBoss);
    METHOD(AnimThrowAttack);
    METHOD(AnimSpreadAttack);
    METHOD(AnimTornatoAttack);
    METHOD(AnimBoomerang);
    METHOD(DisappearShowAction);
    METHOD(ThrowStoneCoAction);
    METHOD(SpeedAttackCoAction);
    METHOD(SuperAttackCoAction);
    METHOD(FallingObjectAttackCoAction);
    METHOD(TORNADOAttackCoAction);
    METHOD(BoomerangAttackCoAction);
    VALUE(currentHealth);
    VALUE(isPlaying);
    VALUE(isDead);
    VALUE(moving);
    VALUE(velocity);
    VALUE(isPlayerInRange);
    VALUE(isMeleeAttacking);
    VALUE(isBlinking);
    VALUE(disapearing);
    VALUE(isAttackSpeed);
    VALUE(isSuperAttacking);
    // The member is given explicitly because the flag itself is stored as isFallingObjectAttack_,
    // with a trailing underscore.
    VALUE(isFallingObjectAttack, &BOSS_1::isFallingObjectAttack);
    VALUE(isFlyingAttack);
    VALUE(isFlyingAttackPrepare);
    VALUE(isTornadoAttacking);
    VALUE(isBoomerangeAttacking);
    VALUE(superAttackCurrentBulletNumber);
}
