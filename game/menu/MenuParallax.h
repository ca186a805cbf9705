// A layer of the menu backdrop drifting sideways, nearer layers farther, so the hills read as depth.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

class MenuParallax : public engine::Behaviour {
public:
    /// 0 for the sky (still) .. 1 for the nearest layer (the whole amplitude).
    float depth = 1;
    /// Units the nearest layer swings to either side.
    float amplitude = 0.5f;
    /// Swings a second, in radians.
    float speed = 0.1f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 start_{};
    float time_ = 0;
};
