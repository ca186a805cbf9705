// The raycast collision controller as actors other than the hero drive it (enemies, bosses).
#pragma once

#include "engine/Vector.h"

class IController2D {
public:
    /// What the last move touched.
    struct Contacts {
        bool above = false, below = false, left = false, right = false;
    };

    virtual ~IController2D() = default;
    /// Moves by this step's displacement, clipped against the level.
    virtual void MoveBy(engine::Vec3 displacement) = 0;
    virtual Contacts Touching() const = 0;
    /// True when there is ground just below the front bottom corner of the last move.
    virtual bool isGrounedAhead(bool isFacingRight) const = 0;
    /// False lets moves pass through geometry.
    virtual void SetHandlePhysic(bool handle) = 0;
    /// The side the controller takes as its front before the first sideways move: +1 or -1.
    virtual void SetFaceDir(int direction) = 0;
};
