// The game as a player starts it: time from process start to the first frames, peak memory, and a
// headless play-through.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs the game with `args` (plus the assets folder) and waits for it to quit.
ChildRun RunGame(std::vector<std::string> args, const char* videoDriver) {
    args.insert(args.begin(), {DARTFALL_EXE, "--assets", DARTFALL_ASSETS_ROOT});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The drivers are the child's alone: the benchmark process keeps its own environment.
    std::vector<std::string> env = {std::string("SDL_VIDEODRIVER=") + videoDriver, "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string_view entry(*e); !entry.starts_with("SDL_VIDEODRIVER=") && !entry.starts_with("SDL_AUDIODRIVER="))
            env.emplace_back(entry);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, DARTFALL_EXE, nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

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
