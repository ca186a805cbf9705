// The gate's watch: every tenth of a second it looks for the hero; a gate allowed to open waits a
// second and rises; a refused one waits until the hero has gone before it watches again.
#include "triggers/TheGate.h"

#include "contracts/IFloatingTextManager.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "gameflow/GameManager.h"
#include "localisation/Localisation.h"

namespace {
constexpr float kCheckPeriod = 0.1f;
constexpr float kOpenDelay = 1;
constexpr float kArrived = 0.01f;
}  // namespace

void TheGate::Awake() {
    if (engine::Transform* leaf = gate.Get()) oriGatePos = leaf->Position();
}

void TheGate::Start() {
    if (engine::SpriteRenderer* status = statusDoorSr.Get()) status->sprite = isLocked ? lockedSprite : openImage;
    ShowButton(false);
    unlockMessage.message = Localisation::GetString(unlockMessage.message, &GetObject());
}

void TheGate::OnEnable() {
    StopAllRoutines();
    StartRoutine(Watch());
}

bool TheGate::HeroAtGate() {
    const GameManager* game = GameManager::Instance.Get();
    if (!game) return false;
    const engine::Vec3 at = GetTransform().Position();
    return GetWorld().GetSystem<engine::Physics2D>().OverlapCircle({at.x, at.y}, checkingRadius, game->playerLayer).collider;
}

void TheGate::ShowButton(bool shown) {
    if (engine::Object* button = buttonTrigger.Get()) button->SetActive(shown);
}

engine::Routine TheGate::Watch() {
    while (true) {
        co_await engine::Wait(kCheckPeriod);
        if (!HeroAtGate()) continue;
        ShowButton(true);
        if (OpenGate()) break;
        while (HeroAtGate()) co_await engine::Wait(kCheckPeriod);
        ShowButton(false);
    }
    ShowButton(false);
    co_await engine::Wait(kOpenDelay);
    SoundManager::PlaySfx(soundOpen);
    opening_ = true;
    const engine::Vec3 raised{oriGatePos.x, oriGatePos.y + moveY, 0};
    while (engine::Transform* leaf = gate.Get()) {
        const engine::Vec3 now = leaf->Position();
        if (engine::Vec2::Distance({now.x, now.y}, {raised.x, raised.y}) < kArrived) break;
        leaf->SetPosition(engine::Mathf::MoveTowards(engine::Vec2{now.x, now.y}, engine::Vec2{raised.x, raised.y},
                                                     speed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
    opening_ = false;
    ShowButton(false);
}

bool TheGate::OpenGate() {
    GameManager* game = GameManager::Instance.Get();
    const bool hasKey = game && game->isHasKey();
    if (isLocked && !hasKey) {
        SoundManager::PlaySfx(soundLocked);
        return false;
    }
    if (!isLocked) return true;
    game->isHasKey(false);
    isLocked = false;
    if (engine::SpriteRenderer* status = statusDoorSr.Get()) status->sprite = openImage;
    SoundManager::PlaySfx(soundUnlock);
    if (auto* texts = GetWorld().FindObjectOfType<IFloatingTextManager>()) {
        const engine::Vec3 at = GetTransform().Position();
        texts->ShowText(unlockMessage, {at.x, at.y});
    }
    return true;
}

ENGINE_CLASS(TheGate, engine::Behaviour) {
    FIELD(gate);
    FIELD(speed);
    FIELD(moveY);
    FIELD(checkingRadius);
    FIELD(isLocked);
    FIELD(buttonTrigger);
    FIELD(statusDoorSr);
    FIELD(lockedSprite);
    FIELD(openImage);
    FIELD(soundOpen);
    FIELD(soundLocked);
    FIELD(soundUnlock);
    FIELD(unlockMessage);
    VALUE(oriGatePos);
    VALUE(Opening);
}
