// Putting the targets to sleep on creation and waking them all at the first touch.
#include "triggers/TriggerObstacles.h"

#include "engine/Object.h"

void TriggerObstacles::Awake() {
    listMono.clear();
    for (const engine::Ref<engine::Object>& ref : targets) {
        engine::Object* target = ref.Get();
        if (!target) continue;
        for (engine::Component* behaviour : target->Behaviours()) {
            listMono.emplace_back(behaviour);
            behaviour->SetEnabled(false);
        }
        target->SetActive(!disableTargetOnStart);
    }
    isWorked = false;
}

void TriggerObstacles::OnContactPlayer() {
    if (isWorked) return;
    for (const engine::Ref<engine::Object>& ref : targets)
        if (engine::Object* target = ref.Get()) target->SetActive(true);
    for (const engine::Ref<engine::Component>& ref : listMono)
        if (engine::Component* behaviour = ref.Get()) behaviour->SetEnabled(true);
    isWorked = true;
}

ENGINE_CLASS(TriggerObstacles, TriggerEvent) {
    FIELD(targets);
    FIELD(disableTargetOnStart);
    VALUE(isWorked);
}
