// Command-line parsing and the frame loop with its frame-rate limiter.
#include "engine/FrameLoop.h"

#include <charconv>
#include <chrono>
#include <thread>

#include "engine/Device.h"
#include "engine/World.h"

namespace engine {
namespace {

// Turns command-line arguments into LaunchOptions and then steps the world until the frame limit
// or a quit request. Parsing stops at the first bad argument, returning none with the reason in
// error. The loop has two modes: headless frames use a constant time step and run without waiting,
// while the others measure real time and sleep to hold the device's target rate.
bool ParseCount(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Requiring the whole text to be consumed refuses "12x", and negative counts are refused too.
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Options that take a file or folder as they are written.
std::string LaunchOptions::*PathOption(const std::string& arg) {
    if (arg == "--prefs") return &LaunchOptions::prefsPath;
    if (arg == "--assets") return &LaunchOptions::assetsRoot;
    if (arg == "--export-tiled-types") return &LaunchOptions::exportTiledTypesPath;
    return nullptr;
}

}  // namespace

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Advances the loop's own index, so the value is not read again as an option.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseCount(*v, options.frames)) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The size test refuses a bare ".png", which has no name before the extension.
            if (v->size() <= 4 || !v->ends_with(".png")) {
                error = "--screenshot needs a .png file name, not '" + *v + "'";
                return std::nullopt;
            }
            options.screenshotPath = *v;
        } else if (std::string LaunchOptions::*field = PathOption(arg)) {
            const std::string* v = value();
            if (!v) return std::nullopt;
            options.*field = *v;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

void RunFrameLoop(World& world, const LaunchOptions& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // A negative limit runs until quit, and 0 runs no frame at all.
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // Checked before each step, so a quit requested during one frame ends the loop before the
        // next.
        if (Device::QuitRequested()) break;
        if (options.headless) {
            // The constant step keeps game time independent of how fast the machine runs.
            world.Step(kHeadlessFrameTime);
            continue;
        }
        auto now = Clock::now();
        // Start to start, so the time covers the previous frame's work and its sleep. The first
        // frame gets almost zero.
        world.Step(std::chrono::duration<float>(now - last).count());
        last = now;
        // Per-frame behaviours (fixed steps per frame) assume the target rate: hold it.
        if (int fps = Device::TargetFrameRate(); fps > 0) {
            // Counted from the frame's start, so work uses up part of the wait: at 50 frames per
            // second, a 5 ms step leaves 15 ms of sleep. A late frame does not sleep, and its
            // delay is not made up later.
            auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
}

}  // namespace engine
