// The full-screen black fader of the canvas.
#pragma once

#include "contracts/IFader.h"
#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class BlackScreenUI : public engine::Behaviour, public IFader {
public:
    /// Published when it starts.
    static engine::Ref<BlackScreenUI> instance;

    /// Taken from its own object when it starts.
    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::Image> image;

    /// Fades in to opaque black over `timer` seconds.
    void Show(float timer) override;
    /// Fades in to opaque `color` over `timer` seconds.
    void Show(float timer, engine::Color color);
    /// Fades out from opaque over `timer` seconds.
    void Hide(float timer) override;

protected:
    void Start() override;

private:
    void FadeFrom(float from, float to, float timer);
};
