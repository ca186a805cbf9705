// Moves a floating text up from wherever it was placed, fades it and ends it.
#include "ui/FloatingTextMotion.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace {
// Ages a floating text frame by frame: it pops to full size, rises, fades, then is destroyed or
// switched off for reuse. Each enable restarts the age and forgets the last written position, so a
// pooled text begins afresh. Follow remembers what it wrote to tell its own movement from a new
// placement by other code.
constexpr float kPopTime = 0.12f;
constexpr float kFadeFrom = 0.6f;
}  // namespace

void FloatingTextMotion::OnEnable() {
    age_ = 0;
    // With no remembered position, the first Follow takes its base from wherever the label stands
    // now.
    written_.reset();
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 1;
}

void FloatingTextMotion::LateUpdate() {
    age_ += engine::Time::DeltaTime();
    const float k = lifeTime > 0 ? std::clamp(age_ / lifeTime, 0.0f, 1.0f) : 1.0f;
    // The rise slows towards the end: at half life k is 0.5, giving 0.75 of the height, or 52.5 of
    // 70 units.
    Follow(riseHeight * (1 - (1 - k) * (1 - k)));
    const float pop = 0.6f + 0.4f * std::min(age_ / kPopTime, 1.0f);
    GetTransform().SetLocalScale({pop, pop, 1});
    if (auto* group = GetComponent<engine::CanvasGroup>())
        group->alpha = k < kFadeFrom ? 1 : 1 - (k - kFadeFrom) / (1 - kFadeFrom);
    if (k >= 1) Finish();
}

void FloatingTextMotion::Follow(float rise) {
    engine::Text* text = label.Get();
    auto* rect = text ? text->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // A follower that placed the label since the last frame gives the new point to rise from.
    if (!written_ || rect->anchoredPosition != *written_) base_ = rect->anchoredPosition;
    rect->anchoredPosition = base_ + engine::Vec2{0, rise};
    written_ = rect->anchoredPosition;
    if (engine::Text* copy = shadow.Get()) {
        copy->text = text->text;
        if (auto* shadowRect = copy->GetComponent<engine::RectTransform>())
            shadowRect->anchoredPosition = rect->anchoredPosition + shadowOffset;
    }
}

void FloatingTextMotion::Finish() {
    if (destroyWhenDone)
        GetWorld().Destroy(&GetObject());
    else
        GetObject().SetActive(false);
}

ENGINE_CLASS(FloatingTextMotion, engine::Behaviour) {
    FIELD(label);
    FIELD(shadow);
    FIELD(shadowOffset);
    FIELD(riseHeight);
    FIELD(lifeTime);
    FIELD(destroyWhenDone);
}
