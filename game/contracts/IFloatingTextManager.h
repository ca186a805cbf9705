// The floating texts over the world, as level objects ask for one.
#pragma once

#include "contracts/FloatingTextParameter.h"
#include "engine/Vector.h"

class IFloatingTextManager {
public:
    virtual ~IFloatingTextManager() = default;
    /// Shows `para` at `ownerPosition` + its offset.
    virtual void ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition) = 0;
};
