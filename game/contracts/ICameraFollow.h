// The gameplay camera as the flow and level scripts hold it: a component they find and switch.
#pragma once

#include "engine/Component.h"
#include "engine/physics/Collider2D.h"

class ICameraFollow : public engine::Behaviour {
public:
    /// Keeps the view inside `area` (the level's extent); a view wider than it is centred.
    virtual void SetLimits(const engine::Bounds2D& area) = 0;
    /// False while a script drives the camera; the hero's own follow calls then do nothing.
    virtual bool IsFollowing() const = 0;
    virtual void SetFollowing(bool following) = 0;
    /// Moves the view's current left or right limit (a conversation spot frames its scene).
    virtual void SetLeftLimit(float x) = 0;
    virtual void SetRightLimit(float x) = 0;
    virtual float LeftLimit() const = 0;
    virtual float RightLimit() const = 0;
    /// Half the visible width.
    virtual float ViewHalfWidth() const = 0;
};
