// The hero's frame and movement passes, its control operations and its trigger contacts.
#include "player/Player.h"

#include "contracts/IBoxHit.h"
#include "contracts/ICheckpoint.h"
#include "contracts/IItemType.h"
#include "contracts/INoWallSlide.h"
#include "contracts/IGhostTrail.h"
#include "contracts/IHeroWeapons.h"
#include "contracts/IScrollItem.h"
#include "contracts/IStandOnEvent.h"
#include "contracts/TriggerEvent.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "gameflow/GameSettings.h"
#include "gameflow/GameManager.h"
#include "gameflow/LevelMapType.h"
#include "player/CameraFollow.h"
#include "physics/Controller2D.h"
#include "player/PlayerJumpPhysics.h"
#include "player/PlayerKeyboard.h"

namespace {
// Turns control intent into movement in two passes. Update polls the keyboard, eases the
// horizontal speed and adds gravity; LateUpdate then corrects that velocity for dodges, walls and
// camera limits, moves the hero through the controller and reacts to what it touched. The control
// operations mostly write shared state such as input, velocity and the wall and jump flags, which
// the passes pick up. Contacts come from the last Move, so code in Update sees those of the
// previous pass. Dodges and wall locks end through delayed calls by name, which a state ended
// early has to cancel or tolerate.
constexpr float kWallProbeLength = 0.5f;
constexpr float kBlockProbeLength = 0.5f;
constexpr float kDoggeWallRayLength = 10;
constexpr float kCheckpointRayLength = 100;

// Gives an empty mask while there is no game manager.
engine::LayerMask GroundLayer() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->groundLayer : engine::LayerMask{};
}
}  // namespace

bool Player::isGrounded() const {
    const Controller2D* c = controller.Get();
    return c && c->collisions.below;
}

void Player::Awake() {
    controller = GetComponent<Controller2D>();
    anim = GetComponent<engine::Animator>();
}

void Player::Start() {
    // The hero moves the camera itself, by calling DoFollowPlayer after its own move in
    // LateUpdate.
    if (CameraFollow* camera = CameraFollow::Instance.Get()) camera->manualControl = true;
    // Gravity and both jump speeds are derived once, here; changing the heights or the apex time
    // later does not alter them.
    const PlayerJumpPhysics jump = PlayerJumpPhysics::From(maxJumpHeight, minJumpHeight, timeToJumpApex);
    gravity = jump.gravity;
    maxJumpVelocity = jump.maxJumpVelocity;
    minJumpVelocity = jump.minJumpVelocity;
    isFacingRight = GetTransform().LocalScale().x > 0;
    Health = maxHealth;
    numberOfJumpLeft = numberOfJumpMax;
    jumpAssist_.coyote = GameSettings::CoyoteTime();
    jumpAssist_.buffer = GameSettings::JumpBuffer();

    engine::AudioSource* slide = GetObject().AddComponent<engine::AudioSource>();
    slide->loop = true;
    slide->clip = wallSlideSound;
    slide->volume = wallSlideSoundVolume;
    soundFx = slide;
    engine::AudioSource* god = GetObject().AddComponent<engine::AudioSource>();
    god->loop = true;
    god->clip = godSoundKeep;
    // The loop starts muted, so raising the volume is enough to make it heard.
    god->volume = 0;
    if (!godSoundKeep.path.empty()) god->Play();
    godAudioSource = god;
    // Gives the first dodge sweep a real starting point instead of measuring from x = 0.
    lastPosX = GetTransform().Position().x;
}

// --- Frame pass ------------------------------------------------------------------------------

void Player::Update() {
    if (isFrozen) return;
    PlayerKeyboard::Poll(*this);
    UpdateAnimator();
    Controller2D* c = controller.Get();
    if (!c) return;
    const float dt = engine::Time::DeltaTime();
    // A forced run replaces the input with +1, so it goes right whatever is pressed. With
    // moveSpeed 3 and mulSpeedc 1 the target is 3 units a second.
    const float targetVelocityX = (forceRunning ? 1.f : input.x) * moveSpeed * mulSpeedc;
    // velocityXSmoothing carries the easing rate from frame to frame and must persist between
    // calls.
    velocity.x = engine::Mathf::SmoothDamp(velocity.x, targetVelocityX, velocityXSmoothing,
                                           isGrounded() ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
    // Gravity is added on the ground too. LateUpdate clears velocity.y after a floor contact, so
    // the sum does not build up while the hero stands.
    velocity.y += gravity * dt;

    if (isGrounded()) {
        // The flag lets the sound and effect run once per landing; leaving the ground arms it
        // again.
        if (!isPlayedLandSound) {
            isPlayedLandSound = true;
            SoundManager::PlaySfx(landSound, landSoundVolume);
            PlaceFromPool(landingFX, GetTransform().Position());
        }
    } else {
        isPlayedLandSound = false;
    }
    UpdateLayer();
    if (c->collisions.above) CheckBlock();
    if (PlayerKeyboard::RepeatsHeldNormalDart(isHoldNormalBullet)) RangeAttack(false);
}

void Player::UpdateAnimator() {
    SetAnimFloat("speed", std::abs(velocity.x));
    SetAnimFloat("height_speed", velocity.y);
    SetAnimBool("isGrounded", isGrounded());
    SetAnimBool("isWall", wallSliding);
    // The kind of dodge picks which animator flag is driven; the other is not written here.
    SetAnimBool(doggeCanMakeDamage ? "isDoggingSkill" : "isDogging", isDogging);
}

// A dodge of type OverObject moves the hero to IgnoreAll, and no dodge puts it back on Player. A
// HitObject dodge leaves the layer as it is, as do god mode, blinking and not playing. An unknown
// layer name also changes nothing.
void Player::UpdateLayer() {
    if (GodMode || isBlinking || !isPlaying) return;
    const char* layerName = nullptr;
    if (isDogging && doggeType == DoggeType::OverObject) layerName = "IgnoreAll";
    else if (!isDogging) layerName = "Player";
    if (!layerName) return;
    const int layer = GetWorld().Layers().NameToLayer(layerName);
    if (layer >= 0 && GetObject().Layer() != layer) GetObject().SetLayer(layer);
}

// --- Movement pass ---------------------------------------------------------------------------

void Player::LateUpdate() {
    if (isFrozen) return;
    Controller2D* c = controller.Get();
    if (!c) return;
    const float dt = engine::Time::DeltaTime();
    // When the dodge ends here there is no Move in this pass, so the contacts and the jump timers
    // stay as they were until the next one.
    if (isDogging && !HandleDogge()) return;
    if (!isDead) CheckWall();
    if (wallSliding && !isDogging) velocity.x = 0;
    // The camera limit and the below-level test both read these origins, so they are refreshed
    // before either.
    c->UpdateRaycastOrigins();
    KeepInsideCameraLimits();
    // Update has already eased the speed towards the input again, so a hero held still needs it
    // cleared in each pass, just before the move.
    if (forceStannding) velocity.x = 0;
    CameraFollow* camera = CameraFollow::Instance.Get();
    const bool belowLevel = camera && c->raycastOrigins.bottomLeft.y < camera->_min.y;
    // A dead hero out of sight below the level stays there instead of falling for ever.
    if (belowLevel && isDead) return;
    if (belowLevel)
        if (GameManager* game = GameManager::Instance.Get()) game->GameOver(false);

    // During a dodge its fixed direction stands in for the input, so pressing down midway does not
    // reach the controller.
    c->Move(velocity * dt, isDogging ? doggeDirection : input, false);
    if (camera && !isDead) camera->DoFollowPlayer();
    // Without this, a hero under a ceiling would keep its upward speed until gravity used it up,
    // and one on the floor would gather falling speed.
    if (c->collisions.above || c->collisions.below) velocity.y = 0;

    if (isGrounded()) {
        timeToWallUnstick = 0;
        // The count goes to zero on the ground and is filled by the ground jump itself. A hero
        // that merely walks off a ledge therefore has no air jump.
        numberOfJumpLeft = 0;
        allowGrapNextWall = false;
        allowCheckWall = true;
        firstContactWall = true;
        CheckBelow();
        // The counter holds the fall that has just ended, so it is tested before it is cleared.
        // With fd_TimeToActive at 1, a fall of 1.2 seconds triggers the heavy landing and one of
        // 0.8 does not. The threshold must stay above 0, or a cleared counter would pass on every
        // grounded frame.
        if (fd_timeCounter >= fd_TimeToActive) DoIdleAndShake();
        fd_timeCounter = 0;
    } else if (fb_useFallingDown) {
        CountFall();
    }
    // The sweep measures from lastPosX, so it has to run before the next line overwrites it.
    if (isDogging && doggeCanMakeDamage) DoggeSweep();
    lastPosX = GetTransform().Position().x;
    // Comes after the move, to see the new ground contact, and after velocity.y was cleared, which
    // would otherwise wipe out the buffered jump's speed.
    if (jumpAssist_.Step(isGrounded(), dt)) Jump();
}

// Measures one unbroken fall: rising, sliding on a wall or dodging starts the count again from
// zero.
void Player::CountFall() {
    if (velocity.y < 0 && !wallSliding && !isDogging) fd_timeCounter += engine::Time::DeltaTime();
    else fd_timeCounter = 0;
}

// Returns false when the dodge ended and the rest of the pass is skipped.
bool Player::HandleDogge() {
    // LateUpdate has already checked that the controller exists.
    Controller2D& c = *controller;
    if (doggePowerBar <= 0) {
        StopDogge();
        return false;
    }
    // Uses the contacts of the last move. The direction is compared with exactly 1 or -1, so other
    // lengths would not be recognised as running into a wall.
    const bool intoWall = (c.collisions.right && doggeDirection.x == 1) || (c.collisions.left && doggeDirection.x == -1);
    if (intoWall) {
        engine::Transform& t = GetTransform();
        const engine::Vec3 pos = t.Position();
        const engine::RaycastHit2D hit = GetWorld().GetSystem<engine::Physics2D>().Raycast(
            {pos.x, pos.y}, doggeDirection, kDoggeWallRayLength, engine::QueryFilter(GroundLayer()));
        if (hit && c.boxcollider) {
            const engine::Bounds2D bounds = c.boxcollider->Bounds();
            // Puts the leading edge of the body on the wall, whatever the offset of the origin.
            // With the origin at 4, the right edge at 4.4 and the wall at 5, x becomes 5 + (4 -
            // 4.4) = 4.6 and the edge lands on 5.
            const float edge = doggeDirection.x > 0 ? bounds.max.x : bounds.min.x;
            t.SetPosition({hit.point.x + (pos.x - edge), pos.y, 0});
        }
        velocity.x = 0;
        velocity.y = 0;
        isDogging = false;
        SetGhostTrail(false);
        // A StopDogge left pending would fire later, clear velocity.y in the middle of a jump and
        // refill the air jumps.
        CancelInvoke("StopDogge");
        numberOfJumpLeft = numberOfJumpMax;
        return false;
    }
    // Cancels the gravity Update has just added, which keeps the dodge level.
    velocity.y = 0;
    velocity.x = speedDogge * doggeDirection.x;
    // With doggeConsume at 10, a full dodge of 0.25 seconds costs 2.5 of the bar.
    if (!unlimitedDogge) doggePowerBar -= doggeConsume * engine::Time::DeltaTime();
    return true;
}

// Stops outward movement only, so a hero already past a limit can still walk back in. Needs
// raycast origins refreshed in the same pass.
void Player::KeepInsideCameraLimits() {
    const CameraFollow* camera = CameraFollow::Instance.Get();
    if (!camera) return;
    const auto& origins = controller->raycastOrigins;
    if ((origins.bottomLeft.x < camera->_min.x && velocity.x < 0) ||
        (origins.bottomRight.x > camera->_max.x && velocity.x > 0))
        velocity.x = 0;
}

// Decides afresh in each call whether the hero slides. A slide begins on strict entry conditions
// and then lasts while timeToWallUnstick is positive, both probes find the wall and the faced side
// keeps its contact.
void Player::CheckWall() {
    Controller2D& c = *controller;
    wallSliding = false;
    if (isDogging) return;
    if (const engine::Collider2D* hit = c.collisions.ClosestHit.collider.Get()) {
        const engine::Object& other = hit->GetObject();
        if (other.GetComponent<INoWallSlide>()) return;
    }
    // After a wall jump this stays off until AllowCheckWall or a landing. Returning here also
    // keeps the re-arming at the end from cutting that delay short.
    if (!allowCheckWall) return;

    wallDirX = c.collisions.left ? -1 : (c.collisions.right ? 1 : 0);
    bool handled = false;
    if (wallDirX != 0) {
        // A running timer means the hero already holds the wall, so the entry conditions matter
        // for the first contact only.
        const bool onWall = timeToWallUnstick > 0;
        const bool facesWall = (wallDirX == 1) == isFacingRight;
        // Entry needs a falling hero that faces the wall and presses towards it. After a leap or a
        // dodge allowGrapNextWall stands in for the press.
        const bool entry = allowSlideWall && facesWall && (input.x == wallDirX || allowGrapNextWall) && !isGrounded() &&
                           velocity.y < 0 && firstContactWall;
        if (onWall || entry) {
            handled = true;
            auto probe = [&](const engine::Ref<engine::Transform>& from) {
                if (!from) return false;
                const engine::Vec3 p = from->Position();
                return static_cast<bool>(GetWorld().GetSystem<engine::Physics2D>().Raycast(
                    {p.x, p.y}, {static_cast<float>(wallDirX), 0}, kWallProbeLength, engine::QueryFilter(wallLayer)));
            };
            // Both the upper and the lower point must find wall within 0.5 units; otherwise the
            // hero would hang on past the top or bottom edge.
            if (!probe(checkWallUp) || !probe(checkWallDown)) {
                allowCheckWall = true;
                firstContactWall = true;
                timeToWallUnstick = 0;
            } else {
                wallSliding = true;
                firstContactWall = false;
                if (engine::AudioSource* s = soundFx.Get(); s && !s->clip.path.empty() && !s->IsPlaying()) s->Play();
                // The first frame only starts the timer; the fall speed is limited from the next
                // one on.
                if (timeToWallUnstick <= 0) {
                    timeToWallUnstick = wallStickTime;
                } else {
                    // Drops the easing rate left from the approach, so it does not carry into the
                    // movement after the slide.
                    velocityXSmoothing = 0;
                    if (input.x == static_cast<float>(wallDirX)) {
                        LimitFallSpeed(wallSlideSpeedHold);
                        timeToWallUnstick = wallStickTime;
                    } else if (input.x != 0) {
                        LimitFallSpeed(wallSlideSpeedLookOtherSide);
                        timeToWallUnstick = wallStickTime;
                    } else {
                        // Only the absence of horizontal input runs the timer down: at the default
                        // 0.25 the hero lets go after a quarter of a second, while any sideways
                        // press refills it.
                        timeToWallUnstick -= engine::Time::DeltaTime();
                        if (timeToWallUnstick <= 0) {
                            // Must be cleared before Flip, which refuses to turn a sliding hero.
                            wallSliding = false;
                            Invoke("AllowCheckWall", 0.2f);
                            if (facesWall) Flip();
                        }
                        LimitFallSpeed(wallSlideSpeedNoHold);
                    }
                }
            }
        }
    }
    if (!handled)
        if (engine::AudioSource* s = soundFx.Get(); s && s->IsPlaying()) s->Stop();

    // The side the controller faces has no contact any more, so the slide ends at once and the
    // next wall counts as a first contact.
    if ((!c.collisions.left && c.collisions.faceDir == -1) || (!c.collisions.right && c.collisions.faceDir == 1)) {
        wallSliding = false;
        allowCheckWall = true;
        firstContactWall = true;
    }
}

// The limit is a positive speed. With 0.5, a velocity.y of -3 becomes -0.5, while -0.2 and upward
// speeds stay unchanged.
void Player::LimitFallSpeed(float limit) {
    if (velocity.y < -limit) velocity.y = -limit;
}

// Runs in each grounded movement pass, so the object underfoot is told repeatedly while the hero
// stands on it, not just on landing.
void Player::CheckBelow() {
    const engine::Collider2D* ground = controller->collisions.ClosestHit.collider.Get();
    if (!ground) return;
    if (auto* standOn = ground->GetObject().GetComponent<IStandOnEvent>()) standOn->StandOnEvent(&GetObject());
}

void Player::CheckBlock() {
    Controller2D& c = *controller;
    if (!c.boxcollider) return;
    const int platform = GetWorld().Layers().NameToLayer("Platform");
    // A negative index cannot be used in the bit shift that builds the mask below.
    if (platform < 0) return;
    const engine::Bounds2D b = c.boxcollider->Bounds();
    // The middle and both corners of the head, so a block is found even when only a shoulder is
    // under it. A block above several of these points gets one BoxHit for each.
    const engine::Vec2 origins[] = {{b.Center().x, b.max.y}, {b.min.x, b.max.y}, {b.max.x, b.max.y}};
    for (engine::Vec2 origin : origins) {
        const engine::RaycastHit2D hit = GetWorld().GetSystem<engine::Physics2D>().Raycast(
            origin, {0, 1}, kBlockProbeLength, engine::QueryFilter(engine::LayerMask{1u << platform}));
        if (!hit) continue;
        for (IBoxHit* block : hit.object->GetComponents<IBoxHit>()) block->BoxHit();
    }
}

void Player::DoggeSweep() {
    const engine::Vec3 pos = GetTransform().Position();
    // The box covers the ground crossed since the last pass, so a fast dodge does not skip targets
    // between frames. Moving from 2 to 2.4 gives a box 0.4 wide, centred 0.2 behind the centre
    // point; going left the sign flips and the width stays positive.
    const float travel = pos.x - lastPosX;
    const engine::Vec3 centre = centerPoint ? centerPoint->Position() : pos;
    const auto hits = GetWorld().GetSystem<engine::Physics2D>().OverlapBoxAll(
        {centre.x - travel / 2, centre.y}, {std::abs(travel), checkDoggeTargetHeight}, 0,
        engine::QueryFilter(doggeTargetLayer));
    for (const engine::RaycastHit2D& hit : hits) {
        auto* target = hit.object ? hit.object->GetComponent<ICanTakeDamage>() : nullptr;
        // The hero can take damage as well, so it must leave itself out if the mask includes its
        // layer.
        if (!target || target == this) continue;
        target->TakeDamage(doggeDamage, {0, 0}, &GetObject(), {hit.point.x, hit.point.y, 0});
        if (playEarthQuakeOnHitDogge) Shake();
    }
}

void Player::DoIdleAndShake() {
    SetAnimTrigger("sitDown");
    SoundManager::PlaySfx(fb_sound);
    Shake();
    ForceStanding(fd_timeIdle);
}

// --- Control ---------------------------------------------------------------------------------

void Player::MoveLeft() {
    if (!isPlaying) return;
    // Replaces the whole intent, so running also releases a held down. Flip may refuse the turn on
    // a wall or while held still, in which case facing and input differ.
    input = {-1, 0};
    if (isFacingRight) Flip();
}

void Player::MoveRight() {
    if (!isPlaying) return;
    input = {1, 0};
    if (!isFacingRight) Flip();
}

void Player::StopMove() { input = {0, 0}; }

void Player::FallDown() { input = {0, -1}; }

void Player::MeleeAttack() {
    IMeleeWeapon* sword = GetComponent<IMeleeWeapon>();
    if (!isPlaying || wallSliding || !allowMeleeAttack || !sword) return;
    // Attack comes first, so the animator receives the combo number as it stands after this swing.
    sword->Attack();
    if (engine::Animator* a = anim.Get()) a->SetInteger("combo_", sword->CurrentCombo());
    SoundManager::PlaySfx(meleeVocalSound, meleeVocalSoundVolume);
    if (isGrounded()) ForceStanding(0.2f);
}

void Player::RangeAttack(bool power) {
    IRangeWeapon* darts = GetComponent<IRangeWeapon>();
    // Fire is tested last because it does the throwing: it is called only when the other
    // conditions hold, and a refusal skips the animation and sound.
    if (!isPlaying || !allowRangeAttack || !darts || !darts->Fire(power)) return;
    SetAnimTrigger("range_attack");
    SoundManager::PlaySfx(rangeVocalSound, rangeVocalSoundVolume);
    if (darts->StandToFire() && isGrounded()) ForceStanding(darts->StandTime());
}

void Player::HoldingNormalBullet(bool hold) { isHoldNormalBullet = hold; }

// Tries a wall jump first, then a ground or coyote jump, then an air jump. A press that none of
// them can use is handed to the jump buffer.
void Player::Jump() {
    if (!isPlaying || forceStannding) return;
    const engine::Vec3 feet = GetTransform().Position();
    if (wallSliding) {
        allowCheckWall = false;
        // Cleared before the branches, since Flip would refuse while it is set.
        wallSliding = false;
        // A wall jump leaves no air jump behind.
        numberOfJumpLeft = 0;
        timeToWallUnstick = 0;
        // Points from the wall to the open side: with the wall on the right, wallDirX is 1 and
        // this is -1, so positive x settings push away from either wall.
        const float away = static_cast<float>(-wallDirX);
        // Pressing towards the wall climbs only if wallSlideJumpUp is on; with it off, the same
        // press ends in the leap of the last branch.
        if (input.x == static_cast<float>(wallDirX) && wallSlideJumpUp) {
            velocity = {away * wallJumpClimb.x, wallJumpClimb.y, 0};
            Invoke("AllowCheckWall", 0.35f);
        } else if (input.x == 0) {
            velocity = {away * wallJumpOff.x, wallJumpOff.y, 0};
            Flip();
            Invoke("AllowCheckWall", 0.1f);
        } else {
            velocity = {away * wallLeap.x, wallLeap.y, 0};
            Flip();
            // Lets the hero catch the next wall without pressing towards it.
            allowGrapNextWall = true;
            Invoke("AllowCheckWall", 0.05f);
        }
        SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
        return;
    }
    if (isGrounded() || jumpAssist_.CoyoteAllowed()) {
        // Without this mark, a second press within the coyote time after take-off would count as
        // another ground jump.
        jumpAssist_.Jumped();
        velocity.y = maxJumpVelocity;
        PlaceFromPool(JumpEffect, feet);
        SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
        numberOfJumpLeft = numberOfJumpMax;
        return;
    }
    // The ground jump is part of the count. With numberOfJumpMax at 2 it sets 2, the first air
    // press leaves 1 and jumps, and the next leaves 0 and is buffered. With 1, the first air press
    // is already buffered.
    numberOfJumpLeft--;
    if (numberOfJumpLeft < 1) {
        jumpAssist_.Buffer();
        return;
    }
    SetAnimTrigger("doubleJump");
    velocity.y = minJumpVelocity;
    PlaceFromPool(JumpEffect, feet);
    SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
}

void Player::JumpOff() {
    // A speed at or below the short jump's is kept, so releasing late or while falling changes
    // nothing.
    if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}

// Invoke refers to this method by a string, so a rename has to change those strings too.
void Player::AllowCheckWall() {
    allowCheckWall = true;
    firstContactWall = true;
}

void Player::Flip() {
    if (wallSliding || forceStannding) return;
    engine::Transform& t = GetTransform();
    engine::Vec3 scale = t.LocalScale();
    scale.x = -scale.x;
    t.SetLocalScale(scale);
    // Facing is read back from the scale, the same rule Start uses, so the two cannot drift apart.
    isFacingRight = scale.x > 0;
}

void Player::Dogge(bool /*isDoublePress*/) {
    if (isDogging) return;
    // On a wall, only a press away from it may start a dodge.
    if (wallSliding && !(input.x != 0 && input.x != static_cast<float>(wallDirX))) return;
    if (input.y == -1) return;
    // Fixed for the whole dodge: the pressed direction, or the facing one when nothing is pressed.
    doggeDirection = input.x != 0 ? input : engine::Vec2{isFacingRight ? 1.f : -1.f, 0};
    if (doggePowerBar < 5) return;
    if (const Controller2D* c = controller.Get()) {
        // Against a wall the dodge still starts, but HandleDogge ends it in the next movement pass
        // if the contact remains.
        if ((doggeDirection.x > 0 && c->collisions.right) || (doggeDirection.x < 0 && c->collisions.left)) {
            velocity.y = 0;
            SetGhostTrail(false);
            numberOfJumpLeft = numberOfJumpMax;
        }
    }
    SoundManager::PlaySfx(soundDogge);
    isDogging = true;
    CancelSwordCombo();
    allowGrapNextWall = true;
    if (wallSliding) {
        // Keeps the wall from catching the hero again for the first 0.1 seconds.
        allowCheckWall = false;
        wallSliding = false;
        timeToWallUnstick = 0;
        Invoke("AllowCheckWall", 0.1f);
    }
    const engine::LayerTable& layers = GetWorld().Layers();
    const int hiding = layers.NameToLayer("HidingZone");
    // Done here because UpdateLayer does not change the layer during a HitObject dodge.
    if (hiding >= 0 && GetObject().Layer() == hiding) GetObject().SetLayer(layers.NameToLayer("Player"));
    if (useDoggeGhostFX) SetGhostTrail(true);
    Invoke("StopDogge", timeDogge);
}

void Player::StopDogge() {
    // The bar can run out before the time does; the call still pending would then cut short a
    // later dodge.
    CancelInvoke("StopDogge");
    isDogging = false;
    velocity.y = 0;
    SetGhostTrail(false);
    numberOfJumpLeft = numberOfJumpMax;
}

// The trail components on the hero's object answer by name; a hero without one ignores it.
void Player::SetGhostTrail(bool on) {
    for (IGhostTrail* trail : GetObject().GetComponents<IGhostTrail>()) trail->SetAllowGhost(on);
}

void Player::ForceStanding(float delay) {
    // A new hold replaces the old one, even a longer one. Left running, the old routine would
    // release the hero in the middle of the new hold.
    if (forceStandingRoutine_) StopRoutine(forceStandingRoutine_);
    forceStandingRoutine_ = StartRoutine(ForceStandingCo(delay));
}

engine::Routine Player::ForceStandingCo(float delay) {
    // The input is cleared once, at the start; LateUpdate holds the speed at zero for as long as
    // the flag is set.
    input.x = 0;
    velocity.x = 0;
    forceStannding = true;
    co_await engine::Wait(delay);
    forceStannding = false;
}

void Player::SetForce(engine::Vec2 force, bool springPush) {
    // A spring push gets through blinking and god mode. It also restarts the fall count, so the
    // fall before it does not add to the next landing, and refills the jumps.
    if (springPush) {
        fd_timeCounter = 0;
        numberOfJumpLeft = numberOfJumpMax;
    } else if (isBlinking || GodMode) {
        return;
    }
    velocity = {force.x, force.y, 0};
}

void Player::AddForce(engine::Vec2 force) {
    velocity.x += force.x;
    velocity.y += force.y;
}

void Player::PausePlayer(bool pause) {
    // Clears the intent but not the velocity: both passes still run, so the hero slows down
    // through the easing and goes on falling.
    StopMove();
    isPlaying = !pause;
}

void Player::GameFinish() {
    StopMove();
    isPlaying = false;
    SetAnimTrigger("finish");
}

// --- Contacts and flow events ----------------------------------------------------------------

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isPlaying) return;
    engine::Object& o = other.GetObject();
    // Triggers and scrolls work without a game manager; checkpoints and dead zones need one.
    if (auto* trigger = o.GetComponent<TriggerEvent>()) trigger->OnContactPlayer();
    if (auto* scroll = o.GetComponent<IScrollItem>()) scroll->Collect();
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    if (o.CompareTag("Checkpoint")) {
        if (auto* checkpoint = o.GetComponent<ICheckpoint>()) checkpoint->Reached();
        const engine::Vec3 at = o.GetTransform().Position();
        const engine::RaycastHit2D hit = GetWorld().GetSystem<engine::Physics2D>().Raycast(
            {at.x, at.y}, {0, -1}, kCheckpointRayLength, engine::QueryFilter(game->groundLayer));
        if (hit) {
            // The respawn places the hero's origin, so stand it on the floor, not half inside.
            game->currentCheckpoint = hit.point + engine::Vec2{0, FeetDepth()};
        } else {
            game->currentCheckpoint = {at.x, at.y};
        }
    }
    if (o.CompareTag("DeadZone")) game->GameOver(false);
}

// With the origin at y 2 and the bottom of the body at 1.2 this gives 0.8, so a floor at 0 puts
// the respawn point at 0.8. Without a body it is 0.
float Player::FeetDepth() const {
    const Controller2D* c = controller.Get();
    const engine::BoxCollider2D* body = c ? c->boxcollider.Get() : nullptr;
    return body ? GetTransform().Position().y - body->Bounds().min.y : 0;
}

void Player::OnTriggerStay2D(engine::Collider2D& other) {
    if (!isPlaying) return;
    // Asked again while the contact lasts, so an item touched before play began is still collected
    // once isPlaying is set.
    if (auto* item = other.GetObject().GetComponent<IItemType>()) item->Collect();
}

void Player::IPlay() {
    isPlaying = true;
    // The level's controller type is read when play starts; RUNNER makes the hero run by itself.
    forceRunning = LevelMapType::Current(&LevelMapType::controllerType) == CONTROLLER::RUNNER;
}

// Update follows forceRunning without asking isPlaying, so ending control alone would not stop the
// run.
void Player::ISuccess() { forceRunning = false; }

// The final game over ends the hero's run like any death: no more control, no more running.
void Player::IGameOver() { Kill(); }

// --- Small shared steps ----------------------------------------------------------------------

void Player::PlaceFromPool(const engine::Ref<engine::Object>& templ, engine::Vec3 at) {
    if (!templ) return;
    // The pool may return nothing, in which case the effect is skipped.
    if (engine::Object* fx = GetWorld().Pool().Take(*templ, true)) fx->GetTransform().SetPosition(at);
}

void Player::Shake() {
    if (engine::Camera* camera = engine::Camera::Main()) camera->Shake(_eqTime, _eqSpeed, _eqSize);
}

void Player::SetAnimBool(const char* name, bool value) {
    if (engine::Animator* a = anim.Get()) a->SetBool(name, value);
}

void Player::SetAnimFloat(const char* name, float value) {
    if (engine::Animator* a = anim.Get()) a->SetFloat(name, value);
}

void Player::SetAnimTrigger(const char* name) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
    // Every trigger leads out of the sword's states, so a swing it cuts never reaches the clip's
    // ComboEnd: without this the combo stayed full and the sword never swung again.
    CancelSwordCombo();
}

void Player::CancelSwordCombo() {
    if (IMeleeWeapon* sword = GetComponent<IMeleeWeapon>()) sword->CancelCombo();
}

ENGINE_ENUM(DoggeType, OverObject, HitObject);
ENGINE_ENUM(Player::GodType, Blinking, FX);
ENGINE_ENUM(Player::GodObstacles, Through, GetKill);

// The entries repeat the member names exactly, so renaming a member means changing its entry as
// well.
ENGINE_CLASS(Player, engine::Behaviour) {
    FIELD(ID);
    FIELD(centerPoint);
    FIELD(moveSpeed);
    FIELD(accelerationTimeAirborne);
    FIELD(accelerationTimeGrounded);
    FIELD(maxJumpHeight);
    FIELD(minJumpHeight);
    FIELD(timeToJumpApex);
    FIELD(numberOfJumpMax);
    FIELD(JumpEffect);
    FIELD(landingFX);
    FIELD(wallSlideJumpUp);
    FIELD(wallJumpClimb);
    FIELD(wallJumpOff);
    FIELD(wallLeap);
    FIELD(wallLayer);
    FIELD(wallSlideSpeedHold);
    FIELD(wallSlideSpeedNoHold);
    FIELD(wallSlideSpeedLookOtherSide);
    FIELD(wallStickTime);
    FIELD(checkWallUp);
    FIELD(checkWallDown);
    FIELD(fb_useFallingDown);
    FIELD(fd_TimeToActive);
    FIELD(fd_timeIdle);
    FIELD(fb_sound);
    FIELD(jumpSound);
    FIELD(jumpSoundVolume);
    FIELD(landSound);
    FIELD(landSoundVolume);
    FIELD(wallSlideSound);
    FIELD(wallSlideSoundVolume);
    FIELD(meleeVocalSound);
    FIELD(meleeVocalSoundVolume);
    FIELD(rangeVocalSound);
    FIELD(rangeVocalSoundVolume);
    FIELD(allowMeleeAttack);
    FIELD(allowRangeAttack);
    FIELD(allowSlideWall);
    FIELD(useDoggeGhostFX);
    FIELD(unlimitedDogge);
    FIELD(doggeCanMakeDamage);
    FIELD(doggeDamage);
    FIELD(checkDoggeTargetHeight);
    FIELD(doggeTargetLayer);
    FIELD(speedDogge);
    FIELD(timeDogge);
    FIELD(doggeConsume);
    FIELD(soundDogge);
    FIELD(playEarthQuakeOnHitDogge);
    FIELD(_eqTime);
    FIELD(_eqSpeed);
    FIELD(_eqSize);
    FIELD(doggePowerBar);
    FIELD(doggeType);
    FIELD(GodMode);
    FIELD(maxHealth);
    FIELD(HurtEffect);
    FIELD(respawnFX);
    FIELD(rateGetDmg);
    FIELD(knockbackForce);
    FIELD(respawnSound);
    FIELD(hurtSound);
    FIELD(hurtSoundVolume);
    FIELD(deadSound);
    FIELD(deadSoundVolume);
    FIELD(imageCharacterSprite);
    FIELD(godBlinkColor);
    FIELD(godObstacles);
    FIELD(godDamageRate);
    FIELD(godSoundKeep);
    FIELD(godEffectType);
    FIELD(godTimer);
    FIELD(godmodeDamage);
    VALUE(velocity);
    VALUE(Health);
    VALUE(isGrounded);
    VALUE(isDead);
    VALUE(isPlaying);
    VALUE(isFacingRight);
    VALUE(wallSliding);
    VALUE(numberOfJumpLeft);
    METHOD(MoveLeft);
    METHOD(MoveRight);
    METHOD(StopMove);
    METHOD(FallDown);
    METHOD(Jump);
    METHOD(JumpOff);
    METHOD(MeleeAttack);
    METHOD(RangeAttack);
    METHOD(HoldingNormalBullet);
    METHOD(Dogge);
    METHOD(StopDogge);
    METHOD(ForceStanding);
    METHOD(PausePlayer);
    METHOD(GameFinish);
    METHOD(Flip);
    METHOD(AllowCheckWall);
    METHOD(Kill);
    METHOD(InitGodmode);
    METHOD(Frozen);
    METHOD(SetTripleDarts);
    METHOD(ResetAnimation);
}
