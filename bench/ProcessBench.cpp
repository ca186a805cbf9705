// The game as a player starts it: time from process start to the first frames, peak memory, and a
// headless play-through.
#include <benchmark/benchmark.h>

#include <string>

#include "GameProcess.h"

namespace {

// Process start to the first frame of level 1's start screen, and the process gone again.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const ChildRun run = RunGame({"--level", "1", "--headless", "--frames", "1"}, "dummy");
        if (!run.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A windowed run of each level (software renderer on SDL's offscreen driver): peak resident memory.
void BM_LevelPeakMemory(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    ChildRun run;
    for (auto _ : state) {
        run = RunGame({"--level", level, "--frames", "300"}, "offscreen");
        if (!run.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(run.peakKilobytes) / 1024.0;
}
BENCHMARK(BM_LevelPeakMemory)->DenseRange(1, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Level 1 played through headless from its test script, as the play-through tests run it: game
// seconds per second of wall time, with and without the process start (a one-frame run).
void BM_HeadlessLevel1PlayThrough(benchmark::State& state) {
    constexpr int kFrames = 1300;
    double whole = 0, start = 0;
    for (auto _ : state) {
        const ChildRun started = RunGame({"--level", "1", "--headless", "--frames", "1"}, "dummy");
        const ChildRun run = RunGame({"--level", "1", "--headless", "--frames", std::to_string(kFrames), "--input",
                                      DARTFALL_PLAYTHROUGH_DIR "/level-1.txt"},
                                     "dummy");
        if (!run.ok || !started.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        whole += run.seconds;
        start += started.seconds;
        state.SetIterationTime(run.seconds);
    }
    const double n = static_cast<double>(state.iterations()), gameSeconds = kFrames / 60.0;
    state.counters["xRealTime"] = gameSeconds / (whole / n);
    state.counters["xRealTime_frames"] = (gameSeconds - 1 / 60.0) / ((whole - start) / n);
}
BENCHMARK(BM_HeadlessLevel1PlayThrough)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
