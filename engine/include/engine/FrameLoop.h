// The application's command line and the loop that drives a world frame by frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

/// What the command line asked for.
struct LaunchOptions {
    bool headless = false;     ///< No window; every frame lasts exactly 1/60 s.
    int frames = -1;           ///< Frames to run before quitting; -1 runs until a quit request.
    std::string prefsPath;     ///< Preference database; empty means the user's data folder.
    std::string assetsRoot = "assets";
    std::string screenshotPath;  ///< PNG file the last frame is saved to; empty for none.
    std::string exportTiledTypesPath;  ///< Write the Tiled project of every component type there, then exit.
};

/// Parses `--headless`, `--frames N`, `--prefs PATH`, `--assets PATH`, `--screenshot FILE.png`
/// and `--export-tiled-types FILE`;
/// on a bad command line returns none and sets `error` to a message for the user.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);

/// Runs frames until the frame budget is spent or a quit is requested. Headless runs use a
/// fixed frame time; others measure real time and hold the target frame rate.
void RunFrameLoop(World& world, const LaunchOptions& options);

/// The fixed frame time of headless runs.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

}  // namespace engine
