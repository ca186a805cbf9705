/*
 * Swings the target's scale between two sizes: Update moves percent along the current way at that
 * way's own speed, then turns round once it reaches 1.
 */
#include "effects/AutoScale.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void AutoScale::Start() {
    if (!target) target = &GetTransform();
}

void AutoScale::Update() {
    engine::Transform* t = target.Get();
    if (!t) return;
    if (percent < 1) {
        percent += (isAB ? speedAB : speedBA) * engine::Time::DeltaTime();
        t->SetLocalScale(isAB ? engine::Mathf::Lerp(scaleA, scaleB, percent) : engine::Mathf::Lerp(scaleB, scaleA, percent));
    } else {
        // The turning frame leaves the scale alone, so the end size holds for one more frame.
        percent = 0;
        isAB = !isAB;
    }
}

ENGINE_CLASS(AutoScale, engine::Behaviour) {
    FIELD(scaleA);
    FIELD(scaleB);
    FIELD(speedAB);
    FIELD(speedBA);
    FIELD(target);
    FIELD(percent);
    FIELD(isAB);
}
