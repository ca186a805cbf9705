// A text shown for a moment over the world, as the flow writes into one.
#pragma once

#include <string>

#include "engine/Vector.h"

class IFloatingText {
public:
    virtual ~IFloatingText() = default;
    /// Sets the shown text and its colour.
    virtual void SetText(const std::string& text, engine::Color color) = 0;
};
