// A row of projectiles that appears, waits and falls, set up by whoever creates it.
#pragma once

class IFallingRow {
public:
    virtual ~IFallingRow() = default;
    /// Sets the row up before its first frame: how many, wait before the fall, fall speed, spacing.
    virtual void Init(int numberBullet, float delay, float speed, float space) = 0;
};
