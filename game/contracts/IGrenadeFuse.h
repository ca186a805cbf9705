// An explosive as its throwers see it: fuse, damage and radius set after it is created.
#pragma once

class IGrenadeFuse {
public:
    virtual ~IGrenadeFuse() = default;
    /// Sets the fuse after landing, the damage and the radius; explodes at once when asked.
    virtual void Init(float delayBlowOnGrounded, int damage, float radius, bool blowImmediately) = 0;
};
