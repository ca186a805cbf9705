// How the audio components recognise and find the hero.
#pragma once

namespace engine {
class Object;
class Transform;
class World;
}  // namespace engine

namespace PlayerLookup {

/// True when `object` is the hero (it carries the Player component).
bool IsPlayer(const engine::Object& object);
/// The hero's transform in `world`, or null when the scene has none.
engine::Transform* Find(engine::World& world);

}  // namespace PlayerLookup
