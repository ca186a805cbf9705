// Switching on under a weight, off when the hero who pressed it leaves the ground.
#include "triggers/PressureSwitchEvent.h"

#include "contracts/IPlayer.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "physics/Controller2D.h"

void PressureSwitchEvent::Start() {
    anim = GetComponent<engine::Animator>();
    if (engine::Transform* t = target.Get()) {
        const engine::Vec3 start = t->Position();
        targetA = start + engine::Vec3(localActive);
        targetD = start + engine::Vec3(localDisactive);
        t->SetPosition(targetD);
    }
}

void PressureSwitchEvent::Update() {
    if (!moveTarget) return;
    const float rate = state ? moveSpeedA : -moveSpeedD;
    movePercent = engine::Mathf::Clamp01(movePercent + rate * engine::Time::DeltaTime());
    if (engine::Transform* t = target.Get()) t->SetPosition(engine::Mathf::Lerp(targetD, targetA, movePercent));
}

void PressureSwitchEvent::StandOnEvent(engine::Object* instigator) {
    if (state) return;
    const bool isHero = instigator && instigator->GetComponent<IPlayer>();
    StartRoutine(Switching(isHero ? engine::Ref<engine::Object>(instigator) : engine::Ref<engine::Object>()));
}

engine::Routine PressureSwitchEvent::Switching(engine::Ref<engine::Object> hero) {
    Switch(true);
    if (!hero) co_return;  // a box left on the plate holds it down for good
    auto grounded = [&hero] {
        const Controller2D* controller = hero ? hero->GetComponent<Controller2D>() : nullptr;
        return controller && controller->collisions.below;
    };
    while (grounded()) co_await engine::NextFrame();
    Switch(false);
}

void PressureSwitchEvent::Switch(bool on) {
    state = on;
    if (engine::Animator* a = anim.Get()) a->SetBool("state", on);
    if (engine::Object* receiver = targetObject.Get())
        receiver->SendMessage(on ? eventOnMessage : eventOffMessage);
    else
        engine::Log::Warning("NEED SET TARGET TO THIS: " + GetObject().Name(), &GetObject());
    SoundManager::PlaySfx(on ? soundOn : soundOff);
}

ENGINE_CLASS(PressureSwitchEvent, engine::Behaviour) {
    FIELD(moveTarget);
    FIELD(target);
    FIELD(localActive);
    FIELD(localDisactive);
    FIELD(moveSpeedA);
    FIELD(moveSpeedD);
    FIELD(targetObject);
    FIELD(eventOnMessage);
    FIELD(eventOffMessage);
    FIELD(soundOn);
    FIELD(soundOff);
    VALUE(state);
    VALUE(movePercent);
    VALUE(targetA);
    VALUE(targetD);
}
