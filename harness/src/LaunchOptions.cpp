// Reading the command line into launch options.
#include "harness/LaunchOptions.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/Window.h"

namespace harness {

// Turns command-line words into launch options, and launch options into window options.
// ParseLaunchOptions handles plain flags itself and sends options with a value through a table
// that pairs a name with a function to check and store the value. The first refused word ends
// parsing with a message; conflicts between options are tested once all words are read, so their
// order does not matter. WindowOptionsFor is a separate step that may also consult the saved
// preferences.
const char* const kLaunchUsage =
    "usage: dartfall [--level N | --scene NAME] [--headless] [--frames N] [--seed S]\n"
    "                [--input FILE] [--record FILE] [--trace EXPR[,EXPR...]] [--trace-every K] [--trace-log]\n"
    "                [--prefs PATH] [--assets PATH] [--screenshot FILE.png] [--export-tiled-types FILE]\n"
    "                [--renderer software|gpu]\n";

namespace {

// The whole text must be used: "60" passes, while "60fps" and an empty string fail. The type of
// out sets the range, and a number that does not fit is refused, not wrapped.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads one option's value into the options; returns a message when the value is refused.
using ValueReader = std::string (*)(const std::string& value, LaunchOptions& options);

// The name is compared with the word as typed, dashes included. The reader is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct ValueOption {
    const char* name;
    ValueReader read;
};

// Stores the number before testing its range, which is harmless because a refusal discards the
// options. The wording knows two minimums, 0 and 1; any other value of least needs a new message.
std::string Count(const std::string& v, int& out, const char* option, int least) {
    if (ParseNumber(v, out) && out >= least) return {};
    return std::string(option) + (least > 0 ? " needs a whole number of 1 or more" : " needs a whole number") +
           ", not '" + v + "'";
}

// A new option with a value needs a row here and its own mention in kLaunchUsage, which is not
// built from this table. An option given twice is read twice, and the later value replaces the
// earlier.
const ValueOption kValueOptions[] = {
    {"--frames", [](const std::string& v, LaunchOptions& o) { return Count(v, o.frames, "--frames", 0); }},
    {"--level", [](const std::string& v, LaunchOptions& o) { return Count(v, o.level, "--level", 0); }},
    {"--trace-every", [](const std::string& v, LaunchOptions& o) { return Count(v, o.traceEvery, "--trace-every", 1); }},
    {"--seed",
     [](const std::string& v, LaunchOptions& o) {
         return ParseNumber(v, o.seed) ? std::string() : "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
     }},
    {"--screenshot",
     [](const std::string& v, LaunchOptions& o) {
         // The length test refuses a bare ".png", which has an ending but no name. The ending is
         // compared by case, so "shot.PNG" is refused too.
         if (v.size() <= 4 || !v.ends_with(".png")) return "--screenshot needs a .png file name, not '" + v + "'";
         o.screenshotPath = v;
         return std::string();
     }},
    {"--trace",
     [](const std::string& v, LaunchOptions& o) {
         o.trace = v;
         return v.empty() ? std::string("--trace needs at least one expression") : std::string();
     }},
    {"--scene", [](const std::string& v, LaunchOptions& o) { o.scene = v; return std::string(); }},
    {"--input", [](const std::string& v, LaunchOptions& o) { o.inputPath = v; return std::string(); }},
    {"--record", [](const std::string& v, LaunchOptions& o) { o.recordPath = v; return std::string(); }},
    {"--prefs", [](const std::string& v, LaunchOptions& o) { o.prefsPath = v; return std::string(); }},
    {"--assets", [](const std::string& v, LaunchOptions& o) { o.assetsRoot = v; return std::string(); }},
    {"--export-tiled-types", [](const std::string& v, LaunchOptions& o) { o.exportTiledTypesPath = v; return std::string(); }},
    {"--renderer",
     [](const std::string& v, LaunchOptions& o) {
         if (v != "software" && v != "gpu") return "--renderer needs software or gpu, not '" + v + "'";
         o.renderer = v;
         return std::string();
     }},
};

// Matches whole words, so "--frames=10" is unknown: the value has to be the next word.
const ValueOption* FindValueOption(const std::string& arg) {
    for (const ValueOption& option : kValueOptions)
        if (arg == option.name) return &option;
    return nullptr;
}

}  // namespace

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--trace-log") {
            options.traceLog = true;
        } else if (const ValueOption* option = FindValueOption(arg)) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // Takes the next word whatever it looks like, even one starting with dashes, and moves
            // the loop past it. An empty message means the value was accepted.
            error = option->read(args[++i], options);
            if (!error.empty()) return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // The --level reader accepts 0 and up, so level 0 counts as given and also conflicts with a
    // scene.
    if (options.level >= 0 && !options.scene.empty()) {
        error = "--level and --scene each choose the start: give one of them";
        return std::nullopt;
    }
    // Opening a recording empties its file, so using one name for both would destroy the script.
    // The input name is tested first because two options left out are equal as well.
    if (!options.inputPath.empty() && options.inputPath == options.recordPath) {
        error = "--record would overwrite the --input file " + options.inputPath;
        return std::nullopt;
    }
    return options;
}

engine::WindowOptions WindowOptionsFor(const LaunchOptions& launch) {
    engine::WindowOptions options;
    options.headless = launch.headless;
    options.screenshotPath = launch.screenshotPath;
    // The command line wins over the saved preference. Its value was already checked while
    // parsing, so the warning below concerns the preference; when both are empty the window
    // options keep their default renderer.
    const std::string renderer = launch.renderer.empty() ? engine::Prefs::GetString("Renderer") : launch.renderer;
    if (renderer == "software") options.renderer = engine::RendererChoice::Software;
    else if (renderer == "gpu") options.renderer = engine::RendererChoice::Gpu;
    else if (!renderer.empty())
        engine::Log::Warning("Unknown \"Renderer\" preference '" + renderer + "': choosing the renderer automatically");
    return options;
}

}  // namespace harness
