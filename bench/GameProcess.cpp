/*
 * Starts the game executable as a child process, waits for it to end, and turns its exit status
 * and resource usage into a ChildRun, whose ok stays false if starting or waiting fails.
 */
#include "GameProcess.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string_view>

extern char** environ;

ChildRun RunGame(std::vector<std::string> args, const char* videoDriver) {
    args.insert(args.begin(), {DARTFALL_EXE, "--assets", DARTFALL_ASSETS_ROOT});
    std::vector<char*> argv;
    // The pointers refer into the strings of args, which must not change until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {std::string("SDL_VIDEODRIVER=") + videoDriver, "SDL_AUDIODRIVER=dummy"};
    // Inherited driver settings are dropped so that the two set above are the only ones.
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
