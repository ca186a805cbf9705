// The application's command line and the loop that drives a world frame by frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

/// What the command line asked for.
struct LaunchOptions {
    bool headless = false;     ///< No window, no audio device; every frame lasts exactly 1/60 s.
    int frames = -1;           ///< Frames to run before quitting; -1 runs until a quit request.
    int level = -1;            ///< Level to start as if chosen on the world map; -1 for none.
    std::string scene;         ///< Scene to start instead of the first of the build list.
    std::uint32_t seed = 5489u;  ///< The shared random generator's seed.
    std::string inputPath;     ///< Input script to play.
    std::string recordPath;    ///< File every input event is written to.
    std::string trace;         ///< Trace expressions, comma separated; empty traces nothing.
    int traceEvery = 1;        ///< Frames between traced frames.
    bool traceLog = false;     ///< Also trace each log line.
    std::string prefsPath;     ///< Preference database; empty means the user's (or, headless, a fresh one).
    std::string assetsRoot = "assets";
    std::string screenshotPath;  ///< PNG file the last frame is saved to; empty for none.
    std::string exportTiledTypesPath;  ///< Write the Tiled project of every component type there, then exit.
    std::string renderer;      ///< "software" or "gpu"; empty lets the preference or the machine choose.
};

/// The command-line help.
extern const char* const kLaunchUsage;

/// Parses the options of kLaunchUsage; on a bad command line returns none and sets `error` to
/// a message for the user.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);

/// Called with the frame number (from 0) just before and just after each frame.
struct FrameHooks {
    std::function<void(int frame)> before;
    std::function<void(int frame)> after;
};

/// Runs frames until the frame budget is spent or a quit is requested. Headless runs use a
/// fixed frame time; others measure real time and hold the target frame rate.
void RunFrameLoop(World& world, const LaunchOptions& options, const FrameHooks& hooks = {});

/// The fixed frame time of headless runs.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

}  // namespace engine
