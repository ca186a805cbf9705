// The tint starts at the full colour, so the first frame drawn is already covered.
#include "effects/CameraFadeInEffect.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Gui.h"

void CameraFadeInEffect::Start() {
    currentTime = 0;
    colorLerp = color;
}

void CameraFadeInEffect::Update() {
    currentTime += engine::Time::DeltaTime();
    // A zero time fades at once (and never divides 0 by 0 in a pause).
    const float t = time > 0 ? currentTime / time : 1;
    colorLerp = engine::Mathf::Lerp(color, engine::Color::Clear(), t);
    if (currentTime > time) GetWorld().Destroy(&GetObject());
}

void CameraFadeInEffect::OnGUI() {
    const engine::Sprite* picture = whiteTexture.Get();
    if (!picture) picture = engine::Art::WhiteSquare().get();
    engine::Gui::DrawTexture(engine::Gui::ScreenRect(), *picture, colorLerp);
}

ENGINE_CLASS(CameraFadeInEffect, engine::Behaviour) {
    FIELD(whiteTexture);
    FIELD(color);
    FIELD(time);
    FIELD(currentTime);
    FIELD(colorLerp);
}
