// Lets traces read how a run's fights stand: "Fights.Name", for tools that check a recording as
// the play-through test judges it.
#pragma once

namespace engine {
class World;
}

/// Adds the "Fights" trace source, reading `world` (which must outlive the run's trace):
/// "Fights.enemies" the enemies and walkers in play this frame, "Fights.beaten" how many of them
/// are beaten (no health left or dead), "Fights.arenasLeft" the arena fights not won yet,
/// "Fights.bosses" the bosses in play and "Fights.flags" the finish flags not yet touched (a level
/// without one when it starts is won by its boss).
void AddFightTrace(engine::World& world);
