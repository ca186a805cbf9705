// The blinking ledges' cycle.
#include "level/ShowHidePlatformer.h"

#include "engine/Time.h"

// Steps through the ledges on a countdown. Start shows step 0, and each Update either spends frame
// time or, once the timer has run out, refills it and moves `current` on, wrapping after the last
// ledge. ShowPlatformer hides the whole list before turning a pair back on, so nothing stays
// visible from the step before.
void ShowHidePlatformer::Start() {
    timer = showTime;
    current = 0;
    ShowPlatformer(0);
}

void ShowHidePlatformer::Update() {
    if (isStop || platformers.empty()) return;
    if (timer > 0) {
        timer -= engine::Time::DeltaTime();
        return;
    }
    timer = showTime;
    current = (current + 1) % static_cast<int>(platformers.size());
    ShowPlatformer(current);
}

void ShowHidePlatformer::ShowPlatformer(int i) {
    const int count = static_cast<int>(platformers.size());
    if (i < 0 || i >= count) return;
    for (auto& platform : platformers)
        if (platform) platform->SetActive(false);
    if (platformers[static_cast<size_t>(i)]) platformers[static_cast<size_t>(i)]->SetActive(true);
    if (ASource) ASource->PlayOneShot(sound.Get(), 1);
    // With four ledges, step 0 pairs ledge 0 with ledge 3, and step 2 pairs ledge 2 with ledge 1.
    const int previous = i == 0 ? count - 1 : i - 1;
    if (platformers[static_cast<size_t>(previous)]) platformers[static_cast<size_t>(previous)]->SetActive(true);
}

ENGINE_CLASS(ShowHidePlatformer, engine::Behaviour) {
    FIELD(sound);
    FIELD(platformers);
    FIELD(showTime);
    FIELD(ASource);
    FIELD(isStop);
    METHOD(ShowPlatformer);
    VALUE(timer);
    VALUE(current);
}
