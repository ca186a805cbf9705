// One step of the target's turn per hit, with the switch's "open" pose while it turns.
#include "traps/RotateObjController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Time.h"

// Each hit turns the target by one angle step, spread over several frames by a routine. TakeDamage
// only starts Turn, and isRotating, which Turn sets and clears, drops hits that come during a
// turn. The animator is optional, but without a target a hit does nothing.
void RotateObjController::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!target)
        engine::Log::Warning(GetObject().Name() + ": RotateObjController has no target to turn", &GetObject());
}

void RotateObjController::TakeDamage(int, engine::Vec2, engine::Object*, engine::Vec3) {
    if (isRotating || !target) return;
    if (anim) anim->SetBool("open", true);
    StartRoutine(Turn());
}

engine::Routine RotateObjController::Turn() {
    isRotating = true;
    const float from = target->EulerAngles().z;
    const float to = from + angleStep;
    float progress = 0;
    while (progress < 1) {
        co_await engine::NextFrame();
        // At speedRotate 10 a 0.02 s frame adds 0.2, so a step takes about five frames. The cap at
        // 1 keeps a long frame from turning past `to`.
        progress = std::min(1.f, progress + engine::Time::DeltaTime() * speedRotate);
        if (target) target->SetEulerAngles({0, 0, engine::Mathf::Lerp(from, to, progress)});
    }
    isRotating = false;
    if (anim) anim->SetBool("open", false);
}

ENGINE_CLASS(RotateObjController, engine::Behaviour) {
    FIELD(anim);
    FIELD(angleStep);
    FIELD(target);
    FIELD(speedRotate);
    VALUE(isRotating);
}
