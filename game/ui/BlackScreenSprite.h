// The full-screen black fader drawn as a world sprite.
#pragma once

#include "contracts/IFader.h"
#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/render/SpriteRenderer.h"

class BlackScreenSprite : public engine::Behaviour, public IFader {
public:
    /// Published when it starts.
    static engine::Ref<BlackScreenSprite> instance;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// The sprite's own colour with alpha 0, remembered when it starts.
    engine::Color oriColor;

    /// Turns opaque black at once, then fades to the sprite's own colour over `timer` seconds.
    void Show(float timer) override;
    /// Fades out to invisible over `timer` seconds.
    void Hide(float timer) override;

protected:
    void Start() override;

private:
    void FadeTo(engine::Color to, float timer);
};
