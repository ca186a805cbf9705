// One run of the game, in a window or headless, with the harness's input, recording and trace.
#pragma once

#include "harness/LaunchOptions.h"

namespace engine {
class World;
}

/// Loads the start scene and runs frames until the budget is spent or a quit; returns the exit
/// code. A headless run fails (non-zero) when the start does not load as asked; a windowed one
/// carries on with what loaded.
int RunGame(engine::World& world, const harness::LaunchOptions& options);
