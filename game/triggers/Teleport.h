// A pair of linked teleporter pads: the hero touching one leaves through the other.
#pragma once

#include <optional>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

class Teleport : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> position1;
    engine::Ref<engine::Transform> position2;
    /// Seconds the hero stays hidden in transit.
    float teleportTimer = 1.2f;
    SoundManager::Clip sound;

    /// The hero touched the pad at `currentPos`: to `position2` from `position1`, else to
    /// `position1`. Refused, with an error, when the exit pad has no room for the hero.
    void TeleportPlayer(engine::Vec3 currentPos);

private:
    /// Where the hero's box fits at `pad`, lifted out of any ground it would stand in; none
    /// when there is no room within a few units above it.
    std::optional<engine::Vec3> ClearSpotAt(const engine::Object& hero, engine::Vec3 pad) const;
};
