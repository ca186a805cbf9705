// What a floating text says, where above its owner it appears, and in which colour.
#pragma once

#include <string>

#include "engine/Vector.h"

struct FloatingTextParameter {
    std::string message = "MESSAGE";
    engine::Vec2 localTextOffset{0, 1};
    engine::Color textColor{1, 0.92f, 0.016f, 1};  // yellow
};
