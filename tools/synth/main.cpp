// dartfall-synth: renders sound effect and song text files to Ogg Vorbis or WAV files.
#include <iostream>
#include <string>
#include <vector>

#include "synth/Files.h"

namespace {

// Turns the command line into one render or a folder of renders. Options are picked out wherever
// they stand and the remaining words become the two paths. Exit status is 0 on success, 1 when
// something could not be read or rendered, and 2 for wrong usage.
constexpr const char* kUsage =
    "usage: dartfall-synth [--instruments FILE] SOURCE.txt OUTPUT.ogg|.wav\n"
    "       dartfall-synth [--instruments FILE] --folder SOURCES OUTPUTS\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    synth::Instruments instruments;
    bool folder = false;
    std::vector<std::string> paths;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            // The file is loaded inside the try, so a fault in it ends with a message and status
            // 1. A second --instruments replaces the first set.
            if (args[i] == "--instruments" && i + 1 < args.size()) instruments = synth::LoadInstruments(args[++i]);
            else if (args[i] == "--folder") folder = true;
            else paths.push_back(args[i]);
        }
        if (paths.size() != 2) {
            std::cerr << kUsage;
            return 2;
        }
        if (folder) {
            const int failed = synth::RenderFolder(paths[0], paths[1], instruments, std::cerr);
            if (failed > 0) std::cerr << "dartfall-synth: " << failed << " file(s) failed\n";
            return failed > 0 ? 1 : 0;
        }
        synth::RenderFile(paths[0], paths[1], instruments);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
