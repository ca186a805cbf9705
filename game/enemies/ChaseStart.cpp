// The chase's start line.
#include "enemies/ChaseStart.h"

#include "engine/Log.h"
#include "engine/Object.h"

void ChaseStart::OnContactPlayer() {
    if (isStarted) return;
    // Set before the targets are switched on, so a contact that arrives while they wake already
    // returns above.
    isStarted = true;
    if (targets.empty())
        engine::Log::Warning(GetObject().Name() + ": a chase start with nothing to start", &GetObject());
    // An empty handle is skipped and the others still start.
    for (const engine::Ref<engine::Object>& target : targets)
        if (engine::Object* o = target.Get()) o->SetActive(true);
}

ENGINE_CLASS(ChaseStart, TriggerEvent) {
    FIELD(targets);
    VALUE(isStarted);
}
