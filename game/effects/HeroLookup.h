// How effects reach the hero without knowing its class: the game flow's scene, then the object
// whose behaviour is registered as "Player".
#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

namespace HeroLookup {

/// The hero of `world` while a game flow manager runs the scene; null otherwise.
engine::Object* Find(engine::World& world);

}  // namespace HeroLookup
