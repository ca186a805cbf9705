// What level objects read of the scene's hero: where it is and whether it stands on ground.
#pragma once

namespace engine {
class World;
class Object;
}  // namespace engine

namespace hero_nearby {

/// The scene hero's object, or null.
engine::Object* Hero(engine::World& world);
/// True when the scene has a hero whose last move ended on ground.
bool HeroGrounded(engine::World& world);

}  // namespace hero_nearby
