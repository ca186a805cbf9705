// The first change comes after a random delay below 0.1 s, so rows of them do not flicker as one.
#include "effects/SimpleAnimation.h"

#include "engine/Random.h"

void SimpleAnimation::Start() {
    if (!ownerSpriteRenderer) ownerSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    InvokeRepeating("ChangeSprite", engine::Random::Range(0.0f, 0.1f), ratePerSprite);
}

void SimpleAnimation::ChangeSprite() {
    engine::SpriteRenderer* r = ownerSpriteRenderer.Get();
    if (!r || spriters.empty()) return;
    if (currentPos < 0 || currentPos >= static_cast<int>(spriters.size())) currentPos = 0;
    r->sprite = spriters[static_cast<size_t>(currentPos)];
    if (++currentPos >= static_cast<int>(spriters.size())) currentPos = 0;
}

ENGINE_CLASS(SimpleAnimation, engine::Behaviour) {
    FIELD(ownerSpriteRenderer);
    FIELD(ratePerSprite);
    FIELD(spriters);
    FIELD(currentPos);
    METHOD(ChangeSprite);
}
