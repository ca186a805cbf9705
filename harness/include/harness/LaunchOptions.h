// The command line of the dartfall executable: which scene or level, headless, input, traces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct WindowOptions;
}

namespace harness {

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

    /// True when every frame lasts exactly 1/60 s: headless runs, and runs that play or record
    /// input, so a recording made in a window replays the same frames headless.
    bool FixedFrames() const { return headless || !inputPath.empty() || !recordPath.empty(); }
};

/// The command-line help.
extern const char* const kLaunchUsage;

/// Parses the options of kLaunchUsage; on a bad command line returns none and sets `error` to
/// a message for the user.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);

/// The window a command line asks for (headless, screenshot).
engine::WindowOptions WindowOptionsFor(const LaunchOptions& launch);

}  // namespace harness
