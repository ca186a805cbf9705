// An emitter of whirlwinds along the ground, set up by whoever creates it.
#pragma once

class ITornadoEmitter {
public:
    virtual ~ITornadoEmitter() = default;
    /// Sets what the next volley uses: both sides or right only, damage per bullet, speed.
    virtual void Init(bool twoDirection, int damage, float speed) = 0;
};
