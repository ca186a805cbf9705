// The screen comes up from a colour: a full-screen tint over everything that fades to nothing,
// then the object removes itself.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

class CameraFadeInEffect : public engine::Behaviour {
public:
    /// The picture stretched over the screen; a plain white square when unset.
    engine::Asset<engine::Sprite> whiteTexture;
    /// The colour the screen starts at.
    engine::Color color = engine::Color::Black();
    /// Seconds of the fade.
    float time = 1;
    float currentTime = 0;
    /// The tint drawn now.
    engine::Color colorLerp = engine::Color::Black();

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
};
