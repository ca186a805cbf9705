// The first boss's ten attacks: each routine raises its busy flag first and lowers it last, so
// the attack order waits for it; the animation hooks fire the shots at the frame they leave.
#include <cmath>

#include "bosses/BOSS_1.h"
#include "bosses/BossParts.h"
#include "bosses/ChasingStone.h"
#include "contracts/IFallingRow.h"
#include "contracts/ITornadoEmitter.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"

namespace {
// Flights end within this distance of their goal, so the loops do not depend on two floats
// becoming equal.
constexpr float kArrive = 0.1f;
constexpr float kDisappearWait = 1;
constexpr float kThrowPauseMin = 0.2f, kThrowPauseMax = 1;
constexpr float kStackStep = 0.5f;
constexpr float kProbeLift = 1;
constexpr float kCeilingProbe = 100, kCeilingGap = 0.6f;
constexpr float kSlamWait = 1;
constexpr float kDiveProbe = 100, kDiveBlast = 1;
constexpr float kQuietVolume = 0.7f;
constexpr float kTornadoLift = 0.1f, kTornadoEnd = 1;
// The camera's own shake when none is given (a short, light rumble).
constexpr float kQuakeTime = 0.3f, kQuakeSpeed = 60, kQuakeSize = 1.5f;

// Drops z, so the arrival tests compare x and y only and a difference in depth cannot keep a
// flight loop running.
engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

// The three flying attacks share one routine and differ in the two flags: both false means the
// dive, one true means a shot from the air.
void BOSS_1::StartAttack(Attacks attack) {
    switch (attack) {
        case Attacks::None: break;
        case Attacks::Disappear: DisappearShowAction(); break;
        case Attacks::ThrowStone: ThrowStoneCoAction(); break;
        case Attacks::SpeedAttack: SpeedAttackCoAction(); break;
        case Attacks::SuperAttack: SuperAttackCoAction(); break;
        case Attacks::FallingObjAttack: FallingObjectAttackCoAction(); break;
        case Attacks::FlyingAttack: FlyingAttackCoAction(false, false); break;
        case Attacks::FlyingThrow: FlyingAttackCoAction(true, false); break;
        case Attacks::FlyingSpreadBullet: FlyingAttackCoAction(false, true); break;
        case Attacks::TornadoAttack: TORNADOAttackCoAction(); break;
        case Attacks::Boomerang: BoomerangAttackCoAction(); break;
    }
}

// Reads the flag that the attack's own routine raises and lowers. ThrowStone has none, because it
// only triggers an animation and a pause, so it never holds up the scheduler here. The three
// flying attacks share isFlyingAttack.
bool BOSS_1::IsBusyWith(Attacks attack) const {
    switch (attack) {
        case Attacks::None:
        case Attacks::ThrowStone: return false;
        case Attacks::Disappear: return disapearing;
        case Attacks::SpeedAttack: return isAttackSpeed;
        case Attacks::SuperAttack: return isSuperAttacking;
        case Attacks::FallingObjAttack: return isFallingObjectAttack_;
        case Attacks::FlyingAttack:
        case Attacks::FlyingThrow:
        case Attacks::FlyingSpreadBullet: return isFlyingAttack;
        case Attacks::TornadoAttack: return isTornadoAttacking;
        case Attacks::Boomerang: return isBoomerangeAttacking;
    }
    // Reached only by a value that none of the cases names; it counts as not busy.
    return false;
}

void BOSS_1::DisappearShowAction() { StartRoutine(DisappearCo()); }
// Unlike the other starters this one runs no routine: the trigger is set and the pause requested
// before it returns.
void BOSS_1::ThrowStoneCoAction() { ThrowStone(); }
void BOSS_1::SpeedAttackCoAction() { StartRoutine(SpeedAttackCo()); }
void BOSS_1::SuperAttackCoAction() { StartRoutine(SuperAttackCo()); }
void BOSS_1::FallingObjectAttackCoAction() { StartRoutine(FallingObjectAttackCo()); }
void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
    StartRoutine(FlyingAttackCo(throwStone, throwSpreadBullet));
}
void BOSS_1::TORNADOAttackCoAction() { StartRoutine(TornadoAttackCo()); }
void BOSS_1::BoomerangAttackCoAction() { StartRoutine(BoomerangAttackCo()); }

// --- Disappear ---------------------------------------------------------------------------------

engine::Routine BOSS_1::DisappearCo() {
    disapearing = true;
    SoundManager::PlaySfx(disappearSound);
    co_await engine::Wait(kDisappearWait);
    // An empty list has no index to draw, so the boss keeps its position. The second sound and
    // wait still follow, and the flag still comes down.
    if (disappearPoints.empty())
        engine::Log::Error(GetObject().Name() + ": no disappear points under disappearPointGroup, the boss reappears in place",
                           &GetObject());
    else
        GetTransform().SetPosition(disappearPoints[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(disappearPoints.size())))]);
    SoundManager::PlaySfx(disappearSound);
    // Keeps the flag up for another second after the move, so the attack takes about 2 s in total.
    co_await engine::Wait(kDisappearWait);
    disapearing = false;
}

// --- Throw stone -------------------------------------------------------------------------------

void BOSS_1::ThrowStone() {
    // Shared by the plain throw and the flying throw. No stone appears here: the "Throw" animation
    // has to call AnimThrowAttack for that, while the pause holds the boss for 0.2 to 1 s.
    SoundManager::PlaySfx(throwSound);
    SetTrigger("Throw");
    Pause(kThrowPauseMin, kThrowPauseMax);
}

// Spawns the stones at the animation's throw frame. It does nothing once the boss is dead or when
// no Stone is set, and falls back to the body's position without an attackPoint.
void BOSS_1::AnimThrowAttack() {
    if (isDead || !Stone) return;
    const engine::Vec3 from = attackPoint ? attackPoint->Position() : GetTransform().Position();
    for (int i = 0; i < speadBullet; ++i) {
        // With useTrack the stones are stacked 0.5 apart: five of them start 0, 0.5, 1, 1.5 and 2
        // above the attack point. Without it they share one starting point.
        const engine::Vec3 at = from + engine::Vec3{0, 1, 0} * (static_cast<float>(i) * (useTrack ? kStackStep : 0.0f));
        engine::Object* stone = GetWorld().Instantiate(*Stone, at, engine::Quat::Identity());
        // The division is on integers, so five stones get 2, 1, 0, -1 and -2 as their first value,
        // centred on zero.
        if (ChasingStone* chasing = stone->GetComponent<ChasingStone>())
            chasing->Init(static_cast<float>(speadBullet / 2 - i), 0, useTrack);
        GetWorld().Destroy(stone, ts_timeToLive);
    }
}

// --- Speed attack ------------------------------------------------------------------------------

engine::Routine BOSS_1::SpeedAttackCo() {
    SoundManager::PlaySfx(speedAttackSound);
    isAttackSpeed = true;
    // The boost lasts as long as the attack. Afterwards mulSpeed goes back to 1, not to the value
    // it had before, so another change made to it meanwhile is lost.
    mulSpeed = Speed;
    IGhostTrail* ghost = ghostSprite.Get();
    if (ghost && speedAttackUseGhostFX) ghost->SetAllowGhost(true);
    co_await engine::Wait(speedAttackTime);
    isAttackSpeed = false;
    mulSpeed = 1;
    // The trail is looked up again because it may have gone during the wait. It is switched off
    // whatever speedAttackUseGhostFX says, so changing that option mid-attack cannot leave it on.
    if (IGhostTrail* g = ghostSprite.Get()) g->SetAllowGhost(false);
}

// --- Super attack ------------------------------------------------------------------------------

engine::Routine BOSS_1::SuperAttackCo() {
    isSuperAttacking = true;
    // The counter is a member and keeps its last value, so each attack has to restart it.
    superAttackCurrentBulletNumber = 0;
    // The game flow is checked only between shots, so a stop takes effect after the current delay.
    // With the defaults, five shots 1.5 s apart keep the flag up for 7.5 s, including the wait
    // after the last shot.
    while (superAttackCurrentBulletNumber < attackTimes && boss::FlowIsPlaying()) {
        if (SuperAttackBullet) GetWorld().Instantiate(*SuperAttackBullet, GetTransform().Position(), engine::Quat::Identity());
        ++superAttackCurrentBulletNumber;
        if (useWaveAnimation) SetTrigger("SuperAttack");
        SoundManager::PlaySfx(superAttackSound);
        co_await engine::Wait(delayPerAttack);
    }
    isSuperAttacking = false;
}

// --- Falling objects ---------------------------------------------------------------------------

engine::Routine BOSS_1::FallingObjectAttackCo() {
    isFallingObjectAttack_ = true;
    // Read once: the row falls over the place where the hero stood when the attack began, so
    // moving away helps.
    const engine::Vec2 hero = HeroPosition();
    float height = distancePlayerHeadFA;
    // The ray starts 1 above the hero and looks up for a ceiling. The distance below is measured
    // from the hero itself, so it includes that lift.
    const engine::RaycastHit2D ceiling = GetWorld().GetSystem<engine::Physics2D>().Raycast(
        hero + engine::Vec2{0, kProbeLift}, {0, 1}, kCeilingProbe, engine::QueryFilter(layerGround, false));
    if (ceiling) {
        const float distance = engine::Vec2::Distance(hero, ceiling.point);
        // Keeps the row under a low ceiling. With the default height of 5, a ceiling 3 above the
        // hero puts the row at 2.4, while one 8 above leaves it at 5.
        if (distance < distancePlayerHeadFA) height = distance - kCeilingGap;
    }
    if (fallingAttackBullet) {
        engine::Object* row = GetWorld().Instantiate(*fallingAttackBullet, {hero.x, hero.y + height, 0}, engine::Quat::Identity());
        if (IFallingRow* falling = row->GetComponent<IFallingRow>())
            falling->Init(numberBulletFA, delayFA, speedFA, spaceFA);
    }
    SetTrigger("fallingAttack");
    SoundManager::PlaySfx(soundBPrepareFA);
    // The row was given the same delayFA, so the second animation starts 0.1 s before that delay
    // is up: after 0.9 s with the default of 1.
    co_await engine::Wait(delayFA - 0.1f);
    SetTrigger("fallingAttackB");
    SoundManager::PlaySfx(soundAttackFA);
    co_await engine::Wait(kSlamWait);
    isFallingObjectAttack_ = false;
}

// --- Flying ------------------------------------------------------------------------------------

engine::Routine BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
    isFlyingAttack = true;
    // Starting from its own position means that, without fly points, the loop below ends at once
    // and the boss attacks from where it stands.
    engine::Vec3 point = GetTransform().Position();
    if (flyPoints.empty())
        engine::Log::Error(GetObject().Name() + ": no fly points under flyPointGroup, the boss attacks from where it stands",
                           &GetObject());
    else
        point = flyPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(flyPoints.size())))];
    SetBool("isFlying", true);
    // Turns to the hero on each step, since the hero may cross under the boss during the flight.
    // The step is scaled by the frame time: at speed 3 and 0.02 s a frame it is 0.06 units.
    while (engine::Vec2::Distance(Flat(GetTransform().Position()), Flat(point)) > kArrive) {
        LookAtPlayer();
        GetTransform().SetPosition(boss::StepToward(GetTransform().Position(), point, fly_speed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
    // If both flags were set, the spread shot would win.
    if (throwSpreadBullet) {
        co_await engine::Wait(engine::Random::Range(0.5f, 2.0f));
        LookAtPlayer();
        SetTrigger("SkillSpread");
        // The trigger only starts the animation; AnimSpreadAttack fires the shot. This wait keeps
        // the boss busy for 0.5 to 1 s meanwhile.
        co_await engine::Wait(engine::Random::Range(0.5f, 1.0f));
    } else if (throwStone) {
        co_await engine::Wait(engine::Random::Range(0.5f, 2.0f));
        LookAtPlayer();
        ThrowStone();
        co_await engine::Wait(engine::Random::Range(0.5f, 1.0f));
    } else {
        // Awaited rather than started on its own, so the clean-up below runs after the dive has
        // ended, also when it ends early.
        co_await FlyingDive();
    }
    // Common end of the three variants. FlyingDive raises "isFlyingAttack" in the animator and
    // isFlyingAttackPrepare but leaves lowering them to this place. Clearing velocity drops any
    // motion left from before the flight.
    SetBool("isFlying", false);
    SetBool("isFlyingAttack", false);
    velocity = {};
    isFlyingAttack = false;
    isFlyingAttackPrepare = false;
}

// Warns with a sound and an effect, waits, then aims once and flies straight to that fixed point.
// The hero can dodge after the aim is taken, because the path is not corrected.
engine::Routine BOSS_1::FlyingDive() {
    isFlyingAttackPrepare = true;
    SoundManager::PlaySfx(soundFlyingAttackPrepare, kQuietVolume);
    if (FlyingAttackBeginFX) GetWorld().Instantiate(*FlyingAttackBeginFX, {Centre().x, Centre().y, 0}, engine::Quat::Identity());
    co_await engine::Wait(waitingBeforeAttack);
    ICombatHero* hero = Hero();
    // The hero may have gone or stopped playing during the wait. Returning here skips the dive,
    // and the caller still resets the flags.
    if (!hero || !hero->IsPlaying()) co_return;
    LookAtPlayer();
    const engine::Vec3 heroCentre = hero->CenterPoint();
    const engine::Vec2 aim = Flat(heroCentre);
    const GameManager* game = GameManager::Instance.Get();
    // The ray runs from the boss through the hero's centre for up to 100 units, so the dive ends
    // on the first ground along that line, even if it lies before or behind the hero. With no
    // ground hit, it ends at the hero's centre.
    const engine::RaycastHit2D ground = GetWorld().GetSystem<engine::Physics2D>().Raycast(
        Centre(), (aim - Centre()).Normalized(), kDiveProbe, engine::QueryFilter(game ? game->groundLayer : engine::LayerMask{}, false));
    targetFlyingAttack = ground ? ground.point : aim;
    SoundManager::PlaySfx(airAttackSound);
    SetBool("isFlyingAttack", true);
    // The body moves so that its centre reaches the target.
    const engine::Vec2 offset = Flat(GetTransform().Position()) - Centre();
    // With the body at (4, 6), its centre at (4, 7) and a target of (10, 2), the offset is (0, -1)
    // and the body flies to (10, 1), which brings the centre to (10, 2).
    const engine::Vec3 goal{targetFlyingAttack.x + offset.x, targetFlyingAttack.y + offset.y, 0};
    while (engine::Vec2::Distance(Flat(GetTransform().Position()), Flat(goal)) > kArrive) {
        GetTransform().SetPosition(boss::StepToward(GetTransform().Position(), goal, flyAttackSpeed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
    SoundManager::PlaySfx(soundFlyingAttackExplosion);
    engine::Vec2 point;
    // The blast reaches 1 unit around the boss's centre. The hero is fetched anew because the
    // flight took many frames.
    if (HeroInCircle(Centre(), kDiveBlast, &point))
        if (ICombatHero* h = Hero()) boss::HurtHero(*h, flyingAttackDamage, {0, 3}, &GetObject(), point);
}

void BOSS_1::AnimSpreadAttack() {
    SoundManager::PlaySfx(spreadBulletAttackSound, kQuietVolume);
    if (!spreadBullet) return;
    // The pooled shot is placed before it is activated, so whatever runs on activation sees the
    // new position. If the pool gives none, nothing is fired.
    if (engine::Object* shot = GetWorld().Pool().Take(*spreadBullet, false)) {
        shot->GetTransform().SetPosition(GetTransform().Position());
        shot->SetActive(true);
    }
}

// --- Tornado -----------------------------------------------------------------------------------

engine::Routine BOSS_1::TornadoAttackCo() {
    isTornadoAttacking = true;
    SetTrigger(TA_Trigger.c_str());
    // Waits for AnimTornatoAttack, so the animation behind TA_Trigger must call that hook; until
    // it does, isTornadoAttacking stays up.
    co_await engine::Until([this] { return TA_allowSpawn; });
    for (int i = 0; i < TA_numberOfTornado; ++i) {
        if (TA_Tornado) {
            engine::Object* tornado = GetWorld().Instantiate(
                *TA_Tornado, GetTransform().Position() + engine::Vec3{0, kTornadoLift, 0}, engine::Quat::Identity());
            if (ITornadoEmitter* emitter = tornado->GetComponent<ITornadoEmitter>())
                emitter->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
        }
        // Follows the last tornado too: with the defaults the attack ends 2 s after its single
        // spawn, 1 s here and 1 s below.
        co_await engine::Wait(TA_timneDelayTornado);
    }
    co_await engine::Wait(kTornadoEnd);
    isTornadoAttacking = false;
    // Lowered so that the next tornado attack waits for its own animation frame.
    TA_allowSpawn = false;
}

void BOSS_1::AnimTornatoAttack() {
    // A dead boss gives no permission, so a routine still waiting for it spawns nothing.
    if (isDead) return;
    TA_allowSpawn = true;
    if (TA_earthQuakeFX)
        if (engine::Camera* camera = engine::Camera::Main()) camera->Shake(kQuakeTime, kQuakeSpeed, kQuakeSize);
    SoundManager::PlaySfx(TA_sound);
}

// --- Boomerang ---------------------------------------------------------------------------------

engine::Routine BOSS_1::BoomerangAttackCo() {
    isBoomerangeAttacking = true;
    SetBool("boomerangAttack", true);
    velocity.x = 0;
    // Clears a release left over from an earlier animation, which would otherwise let the
    // boomerang go before the hand swings.
    allowThrowObject = false;
    co_await engine::Until([this] { return allowThrowObject; });
    allowThrowObject = false;
    SoundManager::PlaySfx(BA_soundBegin);
    const engine::Vec3 start = BA_startPoint ? BA_startPoint->Position() : GetTransform().Position();
    if (BA_bullet) _BA_bullet = GetWorld().Instantiate(*BA_bullet, start, engine::Quat::Identity());
    // The far point is fixed at the throw, so turning round later does not bend the flight.
    const engine::Vec3 target = start + engine::Vec3{isFacingRight() ? 1.0f : -1.0f, 0, 0} * BA_distance;
    float angle = 0;
    // The sine of the angle is the share of the way out: 0 at the start, 0.5 at 30 degrees (4 of 8
    // units), 1 at 90, and back to 0 at 180. The cap at 180 makes the last step land on the
    // starting point.
    while (angle < 180) {
        co_await engine::NextFrame();
        angle = std::min(180.0f, angle + BA_bulletSpeed * engine::Time::DeltaTime());
        // Read on each frame, so the boomerang comes back to the hand even if the boss has moved.
        const engine::Vec3 from = BA_startPoint ? BA_startPoint->Position() : start;
        // If the boomerang has been destroyed in flight, the angle still advances and the attack
        // ends on time.
        if (engine::Object* boomerang = _BA_bullet.Get())
            boomerang->GetTransform().SetPosition(engine::Mathf::Lerp(from, target, engine::Mathf::SinDeg(angle)));
    }
    if (engine::Object* boomerang = _BA_bullet.Get()) GetWorld().Destroy(boomerang);
    _BA_bullet = nullptr;
    isBoomerangeAttacking = false;
    SetBool("boomerangAttack", false);
    SoundManager::PlaySfx(BA_soundEnd);
    velocity.x = 0;
}

// Releases the waiting BoomerangAttackCo, which lowers the flag again itself.
void BOSS_1::AnimBoomerang() { allowThrowObject = true; }
