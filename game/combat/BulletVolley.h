// Launching pooled bullets from an emitter: shared by the spread and tornado emitters.
#pragma once

#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace BulletVolley {

/// Takes an inactive instance of `bullet` from the pool, places it at `emitter`, launches it at
/// `angleDeg` (0 right, counter-clockwise) in the emitter's name, and activates it.
void Fire(engine::Object& emitter, const engine::Ref<engine::Object>& bullet, float angleDeg, int damage, float speed);

}  // namespace BulletVolley
