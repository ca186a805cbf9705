// Lets traces read how a run's fights stand: "Fights.Name", for tools that check a recording as
// the play-through test judges it.
#pragma once

namespace engine {
class World;
}

/// Adds the "Fights" trace source, reading `world` (which must outlive the run's trace):
/// "Fights.enemies" the enemies and walkers in play this frame, "Fights.beaten" how many of them
/// are beaten (no health left or dead), "Fights.arenasLeft" the arena fights not won yet and
/// "Fights.bossLevel" whether the level is won by a boss (a boss is in play, or no finish flag).
void AddFightTrace(engine::World& world);
