// Blocks and boxes that react when the hero's head bumps them from below.
#pragma once

class IBoxHit {
public:
    virtual ~IBoxHit() = default;
    /// The hero's head check found this object above it.
    virtual void BoxHit() = 0;
};
