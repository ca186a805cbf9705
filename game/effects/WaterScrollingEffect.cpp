// The offset follows game time, so every surface of a level flows in step and stops in a pause.
#include "effects/WaterScrollingEffect.h"

#include <cmath>

#include "engine/Time.h"

void WaterScrollingEffect::Start() {
    if (!water) water = GetComponent<engine::SpriteRenderer>();
}

void WaterScrollingEffect::Update() {
    if (engine::SpriteRenderer* r = water.Get()) r->textureOffset.x = std::fmod(engine::Time::GameTime() * speed, 1.0f);
}

ENGINE_CLASS(WaterScrollingEffect, engine::Behaviour) {
    FIELD(speed);
    FIELD(water);
}
