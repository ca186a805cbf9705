// Each step eases from the target's current z angle to that plus the step, then waits.
#include "effects/AutoRotateStep.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void AutoRotateStep::Start() {
    if (!target) target = &GetTransform();
    StartRoutine(Turn());
}

engine::Routine AutoRotateStep::Turn() {
    co_await engine::Wait(delayOnStart);
    while (true) {
        engine::Transform* t = target.Get();
        if (!t) co_return;
        // Read afresh for each step, so a turn made by something else during the pause is kept as
        // the new starting angle.
        const float from = t->EulerAngles().z;
        const float to = from + angleStep;
        float progress = 0;
        while (progress < 1) {
            // With speedRotate 10 and 0.02 s frames, progress grows by 0.2 and a step takes five
            // frames. The clamp makes the last one end exactly on `to`.
            progress = engine::Mathf::Clamp01(progress + engine::Time::DeltaTime() * speedRotate);
            // The target may have gone while the routine was waiting for the frame.
            if (!(t = target.Get())) co_return;
            t->SetEulerAngles({0, 0, engine::Mathf::Lerp(from, to, progress)});
            // A finished step goes straight to the pause without an extra frame.
            if (progress < 1) co_await engine::NextFrame();
        }
        co_await engine::Wait(rate);
    }
}

ENGINE_CLASS(AutoRotateStep, engine::Behaviour) {
    FIELD(delayOnStart);
    FIELD(rate);
    FIELD(angleStep);
    FIELD(target);
    FIELD(speedRotate);
}
