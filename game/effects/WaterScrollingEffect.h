// A water surface whose picture flows sideways for ever.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"

class WaterScrollingEffect : public engine::Behaviour {
public:
    /// Picture widths per second.
    float speed = 0;
    /// Its own sprite renderer when unset.
    engine::Ref<engine::SpriteRenderer> water;

protected:
    void Start() override;
    void Update() override;
};
