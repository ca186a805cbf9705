// A decorative wheel that turns while its object travels: clockwise forward, back the other way.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

class WheelRotation : public engine::Behaviour {
public:
    float speed = 300;  ///< Degrees per second.
    engine::Vec2 lastPos;

protected:
    void Start() override;
    void Update() override;
};
