// The countdown restarts on every activation; deactivation stops it with the object's routines.
#include "effects/AutoDestroy.h"

#include "engine/World.h"

void AutoDestroy::OnEnable() { StartRoutine(RemoveLater()); }

engine::Routine AutoDestroy::RemoveLater() {
    co_await engine::Wait(destroyAfterTime);
    if (onlyDisactive) GetObject().SetActive(false);
    else GetWorld().Destroy(&GetObject());
}

ENGINE_CLASS(AutoDestroy, engine::Behaviour) {
    FIELD(onlyDisactive);
    FIELD(destroyAfterTime);
}
