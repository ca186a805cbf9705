// The enemy core: creation, damage, hits, deaths, detection, status effects, flow events.
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "contracts/ICombatHero.h"
#include "contracts/IDropTable.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "gameflow/GameManager.h"

namespace {
constexpr const char* kHealthBarPath = "HealthBar";
constexpr float kWaterProbeRadius = 0.1f;
constexpr float kRushDestroyDelay = 2;
constexpr float kRushAimHeight = 0.5f;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

// A random offset in a box centred on zero: a spread of (0.5, 0.25) reaches 0.5 to either side and
// 0.25 up or down.
engine::Vec2 RandomWithin(engine::Vec2 spread) {
    return {engine::Random::Range(-spread.x, spread.x), engine::Random::Range(-spread.y, spread.y)};
}

// Whole health points of a damage; a kill-anything damage (a bomber's own blast) saturates
// instead of overflowing the health.
int HealthPoints(float damage) {
    // Stays below the 32-bit int limit of about 2.1e9, with room for the subtraction from health.
    // The cast drops the fraction, so 12.9 becomes 12.
    constexpr float kMost = 1e9f;
    return static_cast<int>(std::clamp(damage, -kMost, kMost));
}

// Without a game manager the flow counts as not playing.
bool FlowIsPlaying() {
    const GameManager* game = GameManager::Instance.Get();
    return game && game->State == GameManager::GameState::Playing;
}
}  // namespace

Enemy::~Enemy() = default;

void Enemy::OnEnable() { isPlaying_ = true; }

// Handles and starting values come first because the two switches below use them. The appearance
// is chosen before the action, so a starting chase works on a state that is already set.
void Enemy::Start() {
    controller = GetComponent<IController2D>();
    currentHealth = health;
    moveSpeed = walkSpeed;
    const engine::Vec3 at = GetTransform().Position();
    // Turns the configured distances into world positions: an enemy placed at x 10 with limits 2
    // and 3 patrols between 8 and 13.
    _patrolLimitLeft = at.x - patrolLimitLeft;
    _patrolLimitRight = at.x + patrolLimitRight;
    if (enemyType == ENEMYTYPE::FLY) {
        if (IController2D* c = controller.Get()) c->SetHandlePhysic(false);
        gravity = 0;
    }
    CreateHealthBar();
    if (!anim) anim = GetComponent<engine::Animator>();
    shakingHelper = GetComponent<IShaker>();
    // IShaker has no enable switch of its own, so the cast reaches the component behind it. It
    // stays off until a shock turns it on.
    if (auto* shaker = dynamic_cast<engine::Component*>(shakingHelper.Get())) shaker->SetEnabled(false);
    if (!checkTarget) checkTarget = GetComponent<CheckTargetHelper>();
    if (enemyType == ENEMYTYPE::INWATER) FindWaterLimit();
    // Must come before the start action, because a starting chase shows this icon.
    ShowWarning(false);

    switch (startBehavior) {
        case STARTBEHAVIOR::NONE: SetEnemyState(ENEMYSTATE::WALK); break;
        case STARTBEHAVIOR::EATING: EatingPlayer(); break;
        case STARTBEHAVIOR::BURROWUP:
            SoundManager::PlaySfx(soundSpawn);
            SetEnemyState(ENEMYSTATE::SPAWNING);
            AnimSetTrigger("spawn");
            // Called by name after the delay. FinishSpawning changes the state only if the enemy
            // is still spawning and in play by then.
            Invoke("FinishSpawning", spawnDelay);
            break;
        case STARTBEHAVIOR::PARACHUTE:
            SetEnemyState(ENEMYSTATE::WALK);
            Parachute(true);
            break;
        case STARTBEHAVIOR::JUMPUP:
            SetEnemyState(ENEMYSTATE::WALK);
            velocity.y = jumpShowUpForce;
            break;
    }
    switch (startAction) {
        case STARTACTION::CHASING: DetectPlayer(0); break;
        case STARTACTION::AIMPLAYER:
            // A standing shooter: it gets no walking speed and may look at the player from the
            // start.
            moveSpeed = 0;
            allowLookAtPlayer_ = true;
            break;
        case STARTACTION::PATROL:
        case STARTACTION::STAND: break;
    }
}

// A missing template or component is logged and leaves the healthBar handle empty. UpdateBar and
// Update test the handle, so the enemy works without a bar.
void Enemy::CreateHealthBar() {
    const engine::Object* templ = engine::LoadTemplate(GetWorld(), kHealthBarPath);
    if (!templ) {
        engine::Log::Error(GetObject().Name() + ": the health bar template \"HealthBar\" is missing", &GetObject());
        return;
    }
    const engine::Vec3 at = GetTransform().Position() + engine::Vec3{healthBarOffset.x, healthBarOffset.y, 0};
    engine::Object* bar = GetWorld().Instantiate(*templ, at, engine::Quat::Identity());
    healthBar = bar->GetComponent<HealthBarEnemyNew>();
    if (HealthBarEnemyNew* b = healthBar.Get())
        b->Init(GetTransform(), {healthBarOffset.x, healthBarOffset.y, 0});
    else
        engine::Log::Error(GetObject().Name() + ": the \"HealthBar\" template has no HealthBarEnemyNew", &GetObject());
}

void Enemy::FindWaterLimit() {
    const engine::Vec3 at = GetTransform().Position();
    const engine::RaycastHit2D hit =
        GetWorld().GetSystem<engine::Physics2D>().OverlapCircle(Flat(at), kWaterProbeRadius, engine::QueryFilter(waterLayer));
    // Only a box collider gives a limit; any other shape is treated like no water at all.
    auto* box = hit ? dynamic_cast<engine::BoxCollider2D*>(hit.collider) : nullptr;
    if (box)
        waterLimitUp = box->Bounds().max.y - 1;
    else
        engine::Log::Error("YOU NEED PLACE THIS: " + GetObject().Name() + " TO A WATER ZONE", &GetObject());
}

void Enemy::Update() {
    // Effect damage is taken once per Update, as a whole amount per frame.
    if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
    if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);
    if (HealthBarEnemyNew* bar = healthBar.Get()) {
        engine::Transform& t = bar->GetTransform();
        const engine::Vec3 s = t.LocalScale();
        // The bar takes the sign of the enemy's own x scale. Using the absolute value keeps it
        // from flipping back and forth on successive frames.
        const float sign = GetTransform().LocalScale().x < 0 ? -1.0f : 1.0f;
        t.SetLocalScale({sign * std::fabs(s.x), s.y, s.z});
    }
}

void Enemy::SetEnemyState(ENEMYSTATE state) {
    // An eating enemy keeps its state once play has stopped. The refusal covers every caller,
    // including Die, so isDead_ is the flag to rely on for death.
    if (enemyState == ENEMYSTATE::EATING && !FlowIsPlaying()) return;
    enemyState = state;
}

void Enemy::AnimSetTrigger(const std::string& name) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}
void Enemy::AnimSetBool(const std::string& name, bool value) {
    if (engine::Animator* a = anim.Get()) a->SetBool(name, value);
}
void Enemy::AnimSetFloat(const std::string& name, float value) {
    if (engine::Animator* a = anim.Get()) a->SetFloat(name, value);
}

void Enemy::FinishSpawning() {
    if (enemyState == ENEMYSTATE::SPAWNING && isPlaying_) SetEnemyState(ENEMYSTATE::WALK);
}

// Rotation is a quaternion, whose y part is exactly zero without a turn about the vertical axis.
// TurnAbout sets only 0 or 180 degrees, which keeps the exact comparison usable; a slight yaw from
// elsewhere would read as facing left.
bool Enemy::isFacingRight() const { return GetTransform().Rotation().y == 0; }

void Enemy::TurnAbout() {
    const engine::Vec3 e = GetTransform().EulerAngles();
    // The x angle is kept, while any tilt about z is reset to zero.
    GetTransform().SetEulerAngles({e.x, isFacingRight() ? 180.0f : 0.0f, 0});
}

engine::Object* Enemy::PlayerObject() const { return ICombatHero::SceneHeroObject(GetWorld()); }

void Enemy::PooledFX(const engine::Ref<engine::Object>& templ, engine::Vec2 at) const {
    if (!templ) return;
    if (engine::Object* fx = GetWorld().Pool().Take(*templ, true)) fx->GetTransform().SetPosition({at.x, at.y, 0});
}

void Enemy::UpdateBar() {
    // The casts avoid integer division: 30 of 100 must give 0.3, not 0. The value isn't clamped
    // here, so it can be negative after a fatal hit.
    if (HealthBarEnemyNew* bar = healthBar.Get())
        bar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
}

void Enemy::CheckDamagePerFrame(float damage) {
    if (enemyState == ENEMYSTATE::DEATH) return;
    // The cast drops the fraction, so 2.7 takes 2 points. Death here goes straight to Die, without
    // the blow-apart or fall-out choices that TakeDamage makes.
    currentHealth -= static_cast<int>(damage);
    UpdateBar();
    if (currentHealth <= 0) Die();
}

void Enemy::TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 /*hitPoint*/) {
    // This entry knows no bullet type, so the hit counts as normal and its effects appear at the
    // enemy's own position.
    TakeDamage(static_cast<float>(damage), force, instigator, Flat(GetTransform().Position()), BulletFeature::Normal);
}

// Takes the damage, shows the effects, then picks one of three outcomes: a survivor reacts through
// Hit, an explosive death goes to BlowApart, and any other death goes to Die. The position and
// force are stored first because Hit and Die read them from the fields.
void Enemy::TakeDamage(float damage, engine::Vec2 force, engine::Object* /*instigator*/, engine::Vec2 hitPosition,
                       BulletFeature bulletType) {
    if (isDead_ || enemyState == ENEMYSTATE::DEATH) return;
    currentHealth -= HealthPoints(damage);
    hitPos = hitPosition;
    knockBackForce = force;
    PooledFX(hitFX, hitPos + RandomWithin(randomHitPoint));
    PooledFX(bloodPuddleFX, Flat(GetTransform().Position()) + RandomWithin(randomBloodPuddlePoint));
    // Never cleared in this class, so an enemy that survives an explosion still blows apart when
    // an ordinary bullet kills it later.
    if (bulletType == BulletFeature::Explosion) explosiveHit_ = true;
    // Comes before the death check, so a fatal shock that takes hold reaches Die with the effect
    // set, and Die ends the shaking.
    if (bulletType == BulletFeature::Shocking) Shoking(damage * engine::Time::DeltaTime(), &GetObject());
    UpdateBar();
    if (currentHealth > 0) {
        Hit();
        return;
    }
    if (explosiveHit_ || dieBehavior == DIEBEHAVIOR::BLOWUP || attackType == ATTACKTYPE::BOMBER) {
        BlowApart();
        return;
    }
    if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
        // Throws the body upward with the controller's physics handling off; the subclass's
        // movement has to carry it on from this velocity.
        velocity = {0, 8, 0};
        if (IController2D* c = controller.Get()) c->SetHandlePhysic(false);
    }
    Die();
}

// Ends the enemy without calling Die, so the drop and death sounds there are not part of this
// path.
void Enemy::BlowApart() {
    if (!explosionFX.empty()) {
        // The upper bound is exclusive, so the index stays inside the list; the check above keeps
        // an empty list out. An empty slot may be picked and then shows nothing.
        const engine::Ref<engine::Object>& pick = explosionFX[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(explosionFX.size())))];
        if (pick) GetWorld().Instantiate(*pick, GetTransform().Position(), engine::Quat::Identity());
    }
    if (attackType == ATTACKTYPE::BOMBER)
        if (IEnemyBomber* bomber = bomberAttack.Get()) bomber->BlowUp();
    GetWorld().Destroy(&GetObject());
}

void Enemy::Hit() {
    SoundManager::PlaySfx(soundHit);
    switch (hitBehavior) {
        case HITBEHAVIOR::CANKNOCKBACK: KnockBack(knockBackForce); break;
        // Being hit also reveals the player, with no delay. DetectPlayer ignores the call if the
        // chase has already begun.
        case HITBEHAVIOR::ChasePlayer: DetectPlayer(0); break;
        case HITBEHAVIOR::NONE: break;
    }
}

// Marks the death, then plays the effects that fit the status effect active at that moment. The
// object is not destroyed here; for a burning enemy, BurnTimer removes the body later.
void Enemy::Die() {
    // Also stops a pending FinishSpawning from setting a dead enemy walking.
    isPlaying_ = false;
    isDead_ = true;
    isPlayerDetected_ = false;
    SetEnemyState(ENEMYSTATE::DEATH);
    Parachute(false);
    ShowWarning(false);
    const engine::Vec3 at = GetTransform().Position();
    // The copy keeps the template's own rotation, unlike the explosion in BlowApart, which uses
    // none.
    if (dieFX) GetWorld().Instantiate(*dieFX, at, dieFX->GetTransform().Rotation());
    if (IDropTable* drops = GetComponent<IDropTable>()) drops->SpawnItem();
    switch (enemyEffect) {
        case ENEMYEFFECT::FREEZE:
            PooledFX(dieFrozenFX, hitPos);
            SoundManager::PlaySfx(soundDie);
            break;
        case ENEMYEFFECT::SHOKING:
            // Stops the shaking now; the UnShock call still pending from Shoking then finds no
            // shock and does nothing.
            UnShock();
            SoundManager::PlaySfx(soundDie);
            break;
        case ENEMYEFFECT::EXPLOSION: {
            // The limit is rolled again before each pass. Two puddles are certain, a third needs a
            // roll of 3 or 4, and a fourth then needs a 4.
            for (int i = 0; i < engine::Random::RangeInclusive(2, 4); ++i)
                PooledFX(bloodPuddleFX, Flat(at) + RandomWithin(randomBloodPuddlePoint * 2.0f));
            // Rolled the same way: one explosion pass is certain and a second follows only on a
            // roll of 2. An empty slot uses up its pass.
            if (!explosionFX.empty())
                for (int i = 0; i < engine::Random::RangeInclusive(1, 2); ++i) {
                    const auto& pick = explosionFX[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(explosionFX.size())))];
                    if (!pick) continue;
                    if (engine::Object* fx = GetWorld().Pool().Take(*pick, false)) {
                        // Placed before it is switched on, so whatever runs on activation already
                        // sees the right position.
                        fx->GetTransform().SetPosition(at);
                        fx->SetActive(true);
                    }
                }
            SoundManager::PlaySfx(soundDieBlow);
            break;
        }
        default: SoundManager::PlaySfx(soundDie); break;
    }
}

void Enemy::DetectPlayer(float delayChase) {
    // Lets one detection start one chase routine; DismissDetectPlayer clears the flag and so
    // allows the next.
    if (isPlayerDetected_) return;
    isPlayerDetected_ = true;
    SoundManager::PlaySfx(soundDetectPlayer);
    StartRoutine(ChaseAfter(delayChase));
}

// Stands idle under the warning icon for the delay, then walks. Only the RushIntoPlayer reaction
// goes further: it fixes a direction, turns to the hero and sets the rush state.
engine::Routine Enemy::ChaseAfter(float delay) {
    SetEnemyState(ENEMYSTATE::IDLE);
    ShowWarning(true);
    co_await engine::Wait(delay);
    ShowWarning(false);
    // An attack that began during the wait keeps its state.
    if (enemyState == ENEMYSTATE::ATTACK) co_return;
    SetEnemyState(ENEMYSTATE::WALK);
    if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) co_return;
    AnimSetTrigger("rushIntoPlayer");
    const engine::Vec3 at = GetTransform().Position();
    // Without a hero the aim stays on the enemy itself, and the difference below is a zero vector.
    engine::Vec2 aim = Flat(at);
    if (engine::Object* player = PlayerObject()) {
        const engine::Transform& p = player->GetTransform();
        aim = Flat(p.Position() + p.Up() * kRushAimHeight);
    }
    // Computed once, so the rush doesn't follow a hero who moves away. From (0, 0) to an upright
    // hero at (3, 3.5) the aim is (3, 4) and the direction (0.6, 0.8).
    rushIntoPlayerDirection = (aim - Flat(at)).Normalized();
    SetEnemyState(ENEMYSTATE::RUSHINTOPLAYER);
    SoundManager::PlaySfx(soundRushToPlayerAttack);
    if (engine::Object* player = PlayerObject()) {
        const bool playerRight = player->GetTransform().Position().x > at.x;
        if (playerRight != isFacingRight()) TurnAbout();
    }
    // The rushing enemy is removed after this delay whether or not it reached the hero.
    GetWorld().Destroy(&GetObject(), kRushDestroyDelay);
}

// Clears only the flag; a chase routine already waiting is not stopped.
void Enemy::DismissDetectPlayer() { isPlayerDetected_ = false; }

// Does nothing in the base, though Start and Die call it, so a subclass with a parachute can
// override it.
void Enemy::Parachute(bool /*openParachute*/) {}

void Enemy::ShowWarning(bool show) {
    if (engine::Object* icon = warningIconDetectPlayer.Get()) icon->SetActive(show);
}

void Enemy::EatingPlayer() {
    AnimSetBool("eating", true);
    SetEnemyState(ENEMYSTATE::EATING);
}

void Enemy::IGameOver() {
    isPlaying_ = false;
    // An enemy already eating goes on doing so after the game is over.
    if (enemyState == ENEMYSTATE::EATING) return;
    SetEnemyState(playerDieBehavior == PLAYERDIEBEHAVIOR::IDLE ? ENEMYSTATE::IDLE : ENEMYSTATE::WALK);
}

void Enemy::IOnRespawn() {
    isPlaying_ = true;
    // Refused by SetEnemyState if the enemy is eating and the flow is not yet back to playing.
    SetEnemyState(ENEMYSTATE::WALK);
    DismissDetectPlayer();
}

// Only one status effect is held at a time. The old one is ended before the immunity check, so a
// freeze puts out the fire even on an enemy that can't be frozen. Freezing again while frozen
// doesn't extend the time.
void Enemy::Freeze(engine::Object* /*instigator*/) {
    switch (enemyEffect) {
        case ENEMYEFFECT::SHOKING: UnShock(); break;
        case ENEMYEFFECT::FREEZE: return;
        case ENEMYEFFECT::BURNING: enemyEffect = ENEMYEFFECT::NONE; break;
        default: break;
    }
    if (!canBeFreeze) return;
    enemyEffect = ENEMYEFFECT::FREEZE;
    if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
    StartRoutine(FreezeTimer());
}

engine::Routine Enemy::FreezeTimer() {
    // One second less than configured: the default of 5 holds for 4.
    co_await engine::Wait(timeFreeze - 1);
    UnFreeze();
}

void Enemy::UnFreeze() {
    // The check keeps a timer that outlives its freeze from ending a burn or a shock.
    if (enemyEffect == ENEMYEFFECT::FREEZE) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::Burning(float damage, engine::Object* /*instigator*/) {
    switch (enemyEffect) {
        // A second burn is ignored, so the first one's damage and duration stand.
        case ENEMYEFFECT::BURNING: return;
        case ENEMYEFFECT::SHOKING: UnShock(); break;
        case ENEMYEFFECT::FREEZE: enemyEffect = ENEMYEFFECT::NONE; break;
        default: break;
    }
    if (!canBeBurn) return;
    damageBurningPerFrame = damage;
    enemyEffect = ENEMYEFFECT::BURNING;
    StartRoutine(BurnTimer());
}

engine::Routine Enemy::BurnTimer() {
    co_await engine::Wait(timeBurn - 1);
    // Die leaves the body in the world, so an enemy that died before the burn time ran out is
    // removed here.
    if (isDead_) {
        enemyEffect = ENEMYEFFECT::NONE;
        GetWorld().Destroy(&GetObject());
        co_return;
    }
    BurnOut();
}

void Enemy::BurnOut() {
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::Shoking(float damage, engine::Object* /*instigator*/) {
    switch (enemyEffect) {
        case ENEMYEFFECT::BURNING:
        case ENEMYEFFECT::FREEZE: enemyEffect = ENEMYEFFECT::NONE; break;
        // A repeated shock neither restarts the timer nor changes the damage.
        case ENEMYEFFECT::SHOKING: return;
        default: break;
    }
    if (!canBeShock) return;
    damageShockingPerFrame = damage;
    enemyEffect = ENEMYEFFECT::SHOKING;
    if (IShaker* shaker = shakingHelper.Get()) {
        // Start switched this component off, so it is enabled before the shaking begins; UnShock
        // undoes both in reverse order.
        if (auto* c = dynamic_cast<engine::Component*>(shaker)) c->SetEnabled(true);
        shaker->DoShake(true);
    }
    Invoke("UnShock", timeShocking);
}

void Enemy::UnShock() {
    // Reached from the timer, Freeze, Burning and Die, so whichever comes first ends the shock and
    // the rest return here.
    if (enemyEffect != ENEMYEFFECT::SHOKING) return;
    enemyEffect = ENEMYEFFECT::NONE;
    if (IShaker* shaker = shakingHelper.Get()) {
        shaker->StopShake();
        if (auto* c = dynamic_cast<engine::Component*>(shaker)) c->SetEnabled(false);
    }
}

ENGINE_ENUM(ATTACKTYPE, RANGE, MELEE, THROW, CALLMINION, BOMBER, NONE);
ENGINE_ENUM(STARTACTION, PATROL, AIMPLAYER, CHASING, STAND);
ENGINE_ENUM(DETECTPLAYER, WalkAndCheckAttack, RunAndCheckAttack, RushIntoPlayer, Alarm);
ENGINE_ENUM(DISMISSDETECTPLAYER, WalkAndPatrol, RunAndPatrol, Stand);
ENGINE_ENUM(ENEMYSTATE, SPAWNING, IDLE, ATTACK, RUSHINTOPLAYER, WALK, RUN, HIT, DEATH, EATING);
ENGINE_ENUM(ENEMYEFFECT, NONE, BURNING, FREEZE, SHOKING, EXPLOSION);
ENGINE_ENUM(STARTBEHAVIOR, NONE, EATING, BURROWUP, PARACHUTE, JUMPUP);
ENGINE_ENUM(DIEBEHAVIOR, NORMAL, BLOWUP, FALLOUT);
ENGINE_ENUM(HITBEHAVIOR, ChasePlayer, NONE, CANKNOCKBACK);
ENGINE_ENUM(PLAYERDIEBEHAVIOR, IDLE, EATING);
ENGINE_ENUM(ENEMYTYPE, ONGROUND, INWATER, FLY);
ENGINE_ENUM(BulletFeature, Normal, Explosion, Shocking);

ENGINE_CLASS(Enemy, engine::Behaviour) {
    FIELD(startAction);
    FIELD(startBehavior);
    FIELD(attackType);
    FIELD(detectPlayerAct);
    FIELD(dismissDetectPlayerAct);
    FIELD(hitBehavior);
    FIELD(dieBehavior);
    FIELD(playerDieBehavior);
    FIELD(spawnDelay);
    FIELD(enemyType);
    FIELD(anim);
    FIELD(health);
    FIELD(gravity);
    FIELD(walkSpeed);
    FIELD(runSpeed);
    FIELD(jumpShowUpForce);
    FIELD(onlyMoveWhenGrounded);
    FIELD(delayAttackWhenDetectPlayer);
    FIELD(checkTarget);
    FIELD(dismissPlayerDistance);
    FIELD(dismissPlayerWhenStandSecond);
    FIELD(warningIconDetectPlayer);
    FIELD(chasingOffset);
    FIELD(rushIntoPlayerSpeed);
    FIELD(waterLayer);
    FIELD(sockingTime);
    FIELD(canBeFallDown);
    FIELD(dieFX);
    FIELD(hitFX);
    FIELD(bloodPuddleFX);
    FIELD(explosionFX);
    FIELD(randomHitPoint);
    FIELD(randomBloodPuddlePoint);
    FIELD(waitingTurn);
    FIELD(patrolLimitLeft);
    FIELD(patrolLimitRight);
    FIELD(parachuteSpeedPercent);
    FIELD(parachuteObj);
    FIELD(healthBarOffset);
    FIELD(canBeFreeze);
    FIELD(timeFreeze);
    FIELD(dieFrozenFX);
    FIELD(canBeBurn);
    FIELD(timeBurn);
    FIELD(dieBurnFX);
    FIELD(canBeShock);
    FIELD(timeShocking);
    FIELD(soundDetectPlayer);
    FIELD(soundHit);
    FIELD(soundDie);
    FIELD(soundDieBlow);
    FIELD(soundSpawn);
    FIELD(soundRushToPlayerAttack);
    VALUE(enemyState);
    VALUE(enemyEffect);
    VALUE(currentHealth);
    VALUE(isPlayerDetected);
    VALUE(isPlaying);
    VALUE(isDead);
    VALUE(isFacingRight);
    VALUE(moveSpeed);
    VALUE(velocity);
    VALUE(countingStanding);
    VALUE(isWaiting);
    VALUE(_patrolLimitLeft);
    VALUE(_patrolLimitRight);
    VALUE(waterLimitUp);
    VALUE(hitPos);
    // Invoke uses the names FinishSpawning and UnShock as strings, so renaming either method means
    // changing its string as well.
    METHOD(FinishSpawning);
    METHOD(LookAtPlayer);
    METHOD(UnFreeze);
    METHOD(BurnOut);
    METHOD(UnShock);
}
