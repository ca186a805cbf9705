// Marks objects the hero never slides down or jumps off as a wall (bridges, pushable boxes).
#pragma once

class INoWallSlide {
public:
    virtual ~INoWallSlide() = default;
};
