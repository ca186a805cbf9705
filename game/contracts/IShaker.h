// Shakes its object in place (a hit enemy, a rumbling block); found next to what it shakes.
#pragma once

class IShaker {
public:
    virtual ~IShaker() = default;
    /// Starts shaking: once for its set time, or until StopShake when `loop`.
    virtual void DoShake(bool loop) = 0;
    virtual void StopShake() = 0;
};
