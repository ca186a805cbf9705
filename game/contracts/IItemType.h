// A pick-up (coin, darts, heart, ...) the hero takes while it overlaps it.
#pragma once

#include "engine/Vector.h"

class IItemType {
public:
    virtual ~IItemType() = default;
    /// Called every physics step while the hero's trigger overlaps the item.
    virtual void Collect() = 0;
    /// Right after creation, before the item starts: thrown under gravity or hanging, and its
    /// launch (zero keeps the item's own); items that are never thrown ignore it.
    virtual void Init(bool /*useGravity*/, engine::Vec2 /*pushForce*/) {}
};
