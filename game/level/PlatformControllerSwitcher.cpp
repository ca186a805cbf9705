// The lever owns its platform's stop flag from the moment it is created.
#include "level/PlatformControllerSwitcher.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "level/PlatformControllerNEW.h"

void PlatformControllerSwitcher::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!targetControl) {
        engine::Log::Warning(GetObject().Name() + ": PlatformControllerSwitcher has no targetControl", &GetObject());
        return;
    }
    // Manual control makes the platform's delayed Play return at once, so it cannot override the
    // stop state copied here.
    targetControl->isManualControl = true;
    targetControl->isStop = isStop;
    if (anim) anim->SetBool("open", !isStop);
}

// The lever toggles its own isStop and copies it over, so a hit sets the opposite of the lever's
// last state even if something else changed the platform's flag meanwhile.
void PlatformControllerSwitcher::TakeDamage(int, engine::Vec2, engine::Object*, engine::Vec3) {
    isStop = !isStop;
    if (targetControl) targetControl->isStop = isStop;
    if (anim) anim->SetBool("open", !isStop);
    SoundManager::PlaySfx(sound);
}

ENGINE_CLASS(PlatformControllerSwitcher, engine::Behaviour) {
    FIELD(sound);
    FIELD(targetControl);
    FIELD(isStop);
    FIELD(anim);
}
