// The game run as its own process, as a player starts it: wall time and peak resident memory.
#pragma once

#include <string>
#include <vector>

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

/// Runs the game with `args` (plus the assets folder) on an SDL video driver and waits for it
/// to quit; the drivers are the child's alone.
ChildRun RunGame(std::vector<std::string> args, const char* videoDriver);
