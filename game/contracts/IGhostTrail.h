// A ghost trail behind one of the hero's drawn parts, switched on while it dodges or speeds.
#pragma once

class IGhostTrail {
public:
    virtual ~IGhostTrail() = default;
    virtual void SetAllowGhost(bool allow) = 0;
};
