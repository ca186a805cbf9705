// Each physics step a coin stays in range it gets one more homing behaviour, so the pull grows.
#include "level/Magnet.h"

#include "engine/Object.h"
#include "engine/physics/Collider2D.h"
#include "level/Star.h"

engine::Ref<Magnet> Magnet::Instance;

void Magnet::Awake() {
    Instance = this;
    if (icon) icon->SetActive(false);
}

void Magnet::ActiveMagnet(float timeUse) {
    StopAllRoutines();
    StartRoutine(WorkFor(timeUse));
}

engine::Routine Magnet::WorkFor(float timeUse) {
    if (icon) icon->SetActive(true);
    isWorking = true;
    co_await engine::Wait(timeUse);
    isWorking = false;
    if (icon) icon->SetActive(false);
}

void Magnet::OnTriggerStay2D(engine::Collider2D& other) {
    if (isWorking && other.GetObject().CompareTag("Coin")) other.GetObject().AddComponent<Star>();
}

ENGINE_CLASS(Magnet, engine::Behaviour) {
    FIELD(icon);
    VALUE(isWorking);
}
