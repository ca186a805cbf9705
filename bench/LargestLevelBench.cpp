// The largest shipped level (the biggest map file): loading it as the world map does, beside
// reading and parsing its map file alone, and the game's peak resident memory while it is played
// with real drawing, beside the game's own start. The game's targets: at most 0.1 s to load and
// 150 MB resident.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "LevelLoad.h"

#include "engine/Resources.h"
#include "engine/data/ObjectFile.h"
#include "gameflow/LevelManager.h"

namespace {

struct LargestLevel {
    int number = 0;
    std::filesystem::path file;
    std::uintmax_t bytes = 0;
};

// The shipped level whose map file is the biggest.
LargestLevel FindLargestLevel() {
    engine::Resources::SetRoot(std::filesystem::path(DARTFALL_ASSETS_ROOT) / "resources");
    LargestLevel largest;
    for (int level = 1, last = LevelManager::ShippedLevelCount(); level <= last; ++level) {
        const auto file = engine::Resources::FindFile(LevelManager::LevelMapPath(level), {".json", ".tmj"});
        std::error_code error;
        const std::uintmax_t bytes = file ? std::filesystem::file_size(*file, error) : 0;
        if (file && !error && bytes > largest.bytes) largest = {level, *file, bytes};
    }
    return largest;
}

const LargestLevel& Largest() {
    static const LargestLevel largest = FindLargestLevel();
    return largest;
}

void Describe(benchmark::State& state) {
    state.counters["level"] = Largest().number;
    state.counters["map_kB"] = static_cast<double>(Largest().bytes) / 1024.0;
}

void BM_LoadLargestLevel(benchmark::State& state) {
    if (Largest().number == 0) return state.SkipWithError("no shipped level");
    TimeLevelLoads(state, Largest().number);
    Describe(state);
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

// The raw reference: the same map file read from disk and parsed, nothing built from it.
void BM_ReadAndParseLargestMap(benchmark::State& state) {
    if (Largest().number == 0) return state.SkipWithError("no shipped level");
    for (auto _ : state) {
        std::ifstream in(Largest().file);
        std::stringstream text;
        text << in.rdbuf();
        auto document = engine::ParseJson(text.str(), Largest().file.filename().string());
        benchmark::DoNotOptimize(document);
    }
    Describe(state);
}
BENCHMARK(BM_ReadAndParseLargestMap)->Unit(benchmark::kMillisecond);

void ReportPeak(benchmark::State& state, const std::vector<std::string>& args, const char* videoDriver) {
    ChildRun run;
    for (auto _ : state) {
        run = RunGame(args, videoDriver);
        if (!run.ok) return state.SkipWithError("the game did not run");
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(run.peakKilobytes) / 1024.0;
}

// The largest level played from its recording for 20 s in a window on SDL's offscreen driver,
// so every part of it is drawn as the hero crosses it: as the game chooses its renderer (0), and
// with the software renderer asked for (1), which skips looking for a GPU.
void BM_LargestLevelPeakMemory(benchmark::State& state) {
    if (Largest().number == 0) return state.SkipWithError("no shipped level");
    std::vector<std::string> args = {"--level", std::to_string(Largest().number), "--frames", "1200"};
    if (state.range(0) == 1) args.insert(args.end(), {"--renderer", "software"});
    const std::filesystem::path recording = std::filesystem::path(DARTFALL_PLAYTHROUGH_DIR) /
                                            ("level-" + std::to_string(Largest().number) + ".txt");
    if (std::filesystem::exists(recording)) args.insert(args.end(), {"--input", recording.string()});
    ReportPeak(state, args, "offscreen");
    Describe(state);
}
BENCHMARK(BM_LargestLevelPeakMemory)->ArgName("softwareAsked")->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The reference: the same game started in a window and quit after its first frame.
void BM_GameStartPeakMemory(benchmark::State& state) {
    ReportPeak(state, {"--frames", "1"}, "offscreen");
}
BENCHMARK(BM_GameStartPeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
