// The hero's two weapons as the hero drives them: the sword combo and the dart thrower.
#pragma once

/// The sword: the hero starts a hit and reads which hit of the combo now plays.
class IMeleeWeapon {
public:
    virtual ~IMeleeWeapon() = default;
    /// Starts the next hit of the combo, if the combo is not complete.
    virtual void Attack() = 0;
    /// 0 none, 1 first hit, 2 second hit.
    virtual int CurrentCombo() const = 0;
    /// The swing was cut short (hurt, dodge, a jump, a throw...) before its clip ended the combo:
    /// the next press starts the combo again.
    virtual void CancelCombo() = 0;
};

/// The dart thrower: the hero asks for a throw and holds still after one when told to.
class IRangeWeapon {
public:
    virtual ~IRangeWeapon() = default;
    /// True when a throw started; refused without stock or inside the rate limit.
    virtual bool Fire(bool power) = 0;
    /// The hero stands still briefly after a throw on the ground.
    virtual bool StandToFire() const = 0;
    virtual float StandTime() const = 0;
    /// Darts per normal throw (the triple-dart pick-up sets 3).
    virtual void SetNormalSpread(int darts) = 0;
};
