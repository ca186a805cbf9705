// The physics debug view: collider outlines and query rays drawn over the game.
#pragma once

namespace engine {
class World;
namespace detail {
class DrawList;

/// Draws the physics module's debug shapes when its debug view is on.
void DrawPhysicsDebug(World& world, DrawList& list);

}  // namespace detail
}  // namespace engine
