// What teleports and tutorial panels do to the hero's movement.
#pragma once

#include "engine/Vector.h"

class IHeroTransit {
public:
    virtual ~IHeroTransit() = default;
    /// The run stops at once: the horizontal speed becomes 0.
    virtual void StopHorizontalSpeed() = 0;
    /// Fades out, moves to `destination`, waits `timer` seconds and fades back in; the hero does
    /// not play meanwhile.
    virtual void TeleportTo(engine::Vec3 destination, float timer) = 0;
};
