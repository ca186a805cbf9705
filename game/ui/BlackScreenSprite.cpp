// Fades the world's black sprite in and out.
#include "ui/BlackScreenSprite.h"

#include "engine/ui/Fade.h"

// Both Show and Hide end in FadeTo, which runs one routine that moves the sprite's colour to
// oriColor's red, green and blue with alpha 1 or 0. Start has to run first, as it records that
// colour and leaves the sprite invisible.
engine::Ref<BlackScreenSprite> BlackScreenSprite::instance;

void BlackScreenSprite::Start() {
    instance = this;
    // Published before the sprite check, so the fader can be found even when it has nothing to
    // fade.
    WorldFader = this;
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) return;
    oriColor = sprite->color;
    oriColor.a = 0;
    sprite->color = oriColor;
}

void BlackScreenSprite::Show(float timer) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = engine::Color::Black();
    FadeTo({oriColor.r, oriColor.g, oriColor.b, 1}, timer);
}

// Sets no starting colour: the fade begins at whatever the sprite shows, even halfway through a
// Show.
void BlackScreenSprite::Hide(float timer) { FadeTo({oriColor.r, oriColor.g, oriColor.b, 0}, timer); }

void BlackScreenSprite::FadeTo(engine::Color to, float timer) {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) return;
    // The newest fade wins; two at once would fight over the colour.
    StopAllRoutines();
    StartRoutine(engine::FadeTo(*sprite, to, timer));
}

ENGINE_CLASS(BlackScreenSprite, engine::Behaviour) {
    FIELD(spriteRenderer);
    FIELD(oriColor);
    METHOD(Show);
    METHOD(Hide);
}
