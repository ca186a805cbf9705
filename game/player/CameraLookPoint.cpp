// The look point's reveal routine: pan, pan back, walk the hero in, close the gate, new music.
#include "player/CameraLookPoint.h"

#include <algorithm>
#include <string>

#include "contracts/IMenuManager.h"
#include "contracts/IPlayer.h"
#include "contracts/IWaveBanners.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameflow/GameManager.h"
#include "player/CameraFollow.h"

namespace {

// Plays a one-time scene when the hero enters a trigger: the camera glides to a point and back,
// the hero is moved in, a gate closes and the music changes. Reveal freezes the hero, hides the
// controls and pauses the music at its start, and undoes all three in its last lines. Glide makes
// each move as a routine that Reveal waits for. Frames pass during those waits, so the camera and
// the hero are held as engine::Ref and looked up again instead of being kept as raw pointers.
void FreezeHero(IPlayer* hero, bool frozen) {
    if (hero) hero->Frozen(frozen);
}

void ShowControls(const engine::World& world, bool show) {
    if (IMenuManager* menu = world.FindObjectOfType<IMenuManager>()) menu->TurnController(show);
}

void MuteMusic(bool mute) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(mute);
}

void ShowWaveWarning(const engine::World& world, bool show) {
    if (IWaveBanners* banners = world.FindObjectOfType<IWaveBanners>()) banners->ShowWarning(show);
}

}  // namespace

void CameraLookPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isWorked) return;
    // Other objects may cross the trigger without using up the reveal.
    if (!other.GetObject().GetComponent<IPlayer>()) return;
    StartRoutine(Reveal());
}

float CameraLookPoint::MarkerX(const engine::Ref<engine::Transform>& marker, const char* field, float fallback) const {
    if (const engine::Transform* t = marker.Get()) return t->Position().x;
    engine::Log::Warning(std::string("CameraLookPoint: ") + field + " is not set; the limit stays", &GetObject());
    return fallback;
}

engine::Routine CameraLookPoint::Glide(engine::Ref<engine::Transform> what, engine::Vec3 from, engine::Vec3 to,
                                       float rate) {
    // A rate of zero or less would never arrive and leave the hero frozen: arrive at once.
    float t = rate > 0 ? 0.0f : 1.0f;
    for (;;) {
        // A rate of 2 with 0.1 s frames adds 0.2 each time and arrives in five frames. The cap at
        // 1 makes the last step land exactly on the end point.
        t = std::min(1.0f, t + engine::Time::DeltaTime() * rate);
        engine::Transform* moved = what.Get();
        // The object may be gone after a wait. Ending quietly lets Reveal go on and give control
        // back.
        if (!moved) co_return;
        moved->SetPosition(engine::Mathf::Lerp(from, to, t));
        if (t >= 1) co_return;
        co_await engine::NextFrame();
    }
}

engine::Routine CameraLookPoint::Reveal() {
    isWorked = true;
    engine::Ref<CameraFollow> follow = CameraFollow::Instance;
    if (CameraFollow* cam = follow.Get()) {
        // Nothing waits between this and isFollowing = false below, so the follow step does not
        // pull the view to the new limits before the pan.
        if (setCameraLimitMin) cam->_min.x = MarkerX(limitMinPos, "limitMinPos", cam->_min.x);
        if (setCameraLimitMax) cam->_max.x = MarkerX(limitMaxPos, "limitMaxPos", cam->_max.x);
    }

    GameManager* manager = GameManager::Instance.Get();
    engine::Ref<IPlayer> hero = manager ? manager->Player() : nullptr;
    FreezeHero(hero.Get(), true);
    ShowControls(GetWorld(), false);
    SoundManager::PlaySfx(soundShowUp);
    engine::Ref<engine::Transform> camTransform;
    engine::Vec3 start;
    if (CameraFollow* cam = follow.Get()) {
        cam->isFollowing = false;
        camTransform = &cam->GetTransform();
        // The pan keeps this z throughout, so the camera's depth does not change.
        start = cam->GetTransform().Position();
    }
    MuteMusic(true);
    ShowWaveWarning(GetWorld(), true);

    if (camTransform) {
        engine::Vec3 look = start;
        if (const engine::Transform* target = targetCameraLook.Get())
            look = {target->Position().x, target->Position().y, start.z};
        else
            engine::Log::Warning("CameraLookPoint: targetCameraLook is not set; the camera stays", &GetObject());
        co_await Glide(camTransform, start, look, cameraMoveToSpeed);

        engine::Vec3 back = start;
        // With a new left limit the camera returns to the leftmost place that limit allows, not to
        // where it began: a limit of 20 and a half width of 8 give x 28. This is the same edge
        // CameraFollow clamps to.
        if (CameraFollow* cam = follow.Get(); cam && setCameraLimitMin)
            back = {cam->_min.x + cam->CameraHalfWidth(), start.y, start.z};
        co_await Glide(camTransform, look, back, cameraMoveBackSpeed);
    }

    if (movePlayerToPoint && hero && movePlayerToPointPos) {
        engine::Ref<engine::Transform> heroTransform = &hero->GetTransform();
        const engine::Vec3 from = hero->GetTransform().Position();
        const engine::Vec3 point = movePlayerToPointPos->Position();
        // The hero keeps his own height; only x and z come from the marker.
        co_await Glide(heroTransform, from, {point.x, from.y, point.z}, movePlayerSpeed);
    }

    if (activeGate && theGate) {
        // The gate appears only after the hero has been moved in, and the delay runs while he is
        // still frozen.
        theGate->SetActive(true);
        co_await engine::Wait(delayGate);
    }

    // The clip changes before the pause on the music is lifted.
    if (changeGameMusic) SoundManager::PlayMusic(newMusic, true);
    // These lines must run on every path, whichever optional steps were skipped. A new step that
    // returned early would leave the hero frozen and the controls hidden.
    if (CameraFollow* cam = follow.Get()) cam->isFollowing = true;
    ShowWaveWarning(GetWorld(), false);
    MuteMusic(false);
    FreezeHero(hero.Get(), false);
    ShowControls(GetWorld(), true);
}

ENGINE_CLASS(CameraLookPoint, engine::Behaviour) {
    FIELD(setCameraLimitMin);
    FIELD(setCameraLimitMax);
    FIELD(movePlayerToPoint);
    FIELD(activeGate);
    FIELD(changeGameMusic);
    FIELD(soundShowUp);
    FIELD(cameraMoveToSpeed);
    FIELD(cameraMoveBackSpeed);
    FIELD(targetCameraLook);
    FIELD(limitMinPos);
    FIELD(limitMaxPos);
    FIELD(movePlayerSpeed);
    FIELD(movePlayerToPointPos);
    FIELD(delayGate);
    FIELD(theGate);
    FIELD(newMusic);
}
