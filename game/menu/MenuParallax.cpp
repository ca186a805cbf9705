// The layer swings about where it was placed, in game time.
#include "menu/MenuParallax.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

void MenuParallax::Start() { start_ = GetTransform().LocalPosition(); }

void MenuParallax::Update() {
    time_ += engine::Time::DeltaTime();
    const float offset = std::sin(time_ * speed) * amplitude * depth;
    GetTransform().SetLocalPosition({start_.x + offset, start_.y, start_.z});
}

ENGINE_CLASS(MenuParallax, engine::Behaviour) {
    FIELD(depth);
    FIELD(amplitude);
    FIELD(speed);
}
