// The chase vehicle's run out and back.
#include "enemies/SimpleChasePlayer.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Fade.h"
#include "gameflow/GameManager.h"

namespace {
constexpr float kArrived = 0.5f;
constexpr float kShowUpFade = 0.2f;
constexpr float kEngineVolume = 0.8f;

// Reached, or passed within the last step (a fast vehicle on a slow frame steps over the window).
bool Reached(float x, float target, float step) {
    // x - step is the position before the move, so a negative product means the target lies
    // between the two. With target 10, a step of 2 from 9 to 11 misses the 0.5 window, but 1 * -1
    // is negative and counts as reached.
    return std::fabs(x - target) < kArrived || (x - target) * (x - step - target) < 0;
}

bool FlowIsPlaying() {
    const GameManager* game = GameManager::Instance.Get();
    return game && game->State == GameManager::GameState::Playing;
}
}  // namespace

void SimpleChasePlayer::Awake() {
    originalPos = GetTransform().Position();
    // Taken once, so an end point that moves later does not shift the turning place.
    if (const engine::Object* end = endPoint.Get()) endPos = end->GetTransform().Position();
    auto* source = GetObject().AddComponent<engine::AudioSource>();
    source->clip = sound;
    source->loop = true;
    // The loop starts silent; LateUpdate raises the volume while the level is played.
    source->volume = 0;
    source->Play();
    EngineAudio = source;
}

void SimpleChasePlayer::OnEnable() {
    if (isMovingBack) {  // parked and sent out again: the run starts over
        isMovingBack = false;
        // The turn at the end point left speed negated; a second negation makes -10 the outward 10
        // again.
        speed = -speed;
        GetTransform().SetPosition(originalPos);
    }
    if (!FlowIsPlaying()) return;
    if (engine::SpriteRenderer* s = image.Get()) StartRoutine(engine::FadeTo(*s, engine::Color::White(), kShowUpFade));
    SoundManager::PlaySfx(soundShowUp);
}

void SimpleChasePlayer::LateUpdate() {
    engine::AudioSource* engineSound = EngineAudio.Get();
    if (!FlowIsPlaying()) {
        if (engineSound) engineSound->SetVolume(0);
        return;
    }
    // The step is measured in world x, since the move runs along the vehicle's own axis and may
    // point either way.
    const float before = GetTransform().Position().x;
    GetTransform().TranslateLocal({speed * engine::Time::DeltaTime(), 0, 0});
    if (engineSound) engineSound->SetVolume(kEngineVolume * SoundManager::SoundVolume());
    const float x = GetTransform().Position().x;
    const float step = x - before;
    if (isMovingBack) {
        // isMovingBack stays true while parked, which is how OnEnable recognises a new run.
        if (Reached(x, originalPos.x, step)) GetObject().SetActive(false);
    } else if (endPoint && Reached(x, endPos.x, step)) {
        speed = -speed;
        if (engineSound) engineSound->Stop();
        isMovingBack = true;
    }
}

ENGINE_CLASS(SimpleChasePlayer, engine::Behaviour) {
    FIELD(speed);
    FIELD(soundShowUp);
    FIELD(image);
    FIELD(endPoint);
    FIELD(sound);
    VALUE(originalPos);
    VALUE(endPos);
    VALUE(isMovingBack);
}
