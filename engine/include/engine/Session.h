// One run of the loaded scene with its scripted input, recording and trace.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/InputRecorder.h"
#include "engine/InputScript.h"
#include "engine/Trace.h"

namespace engine {

class World;

/// Plays the input script, records input and writes the trace around each frame of the loop.
class Session {
public:
    /// Reads the input script and trace expressions of `options` and opens the recording,
    /// once the start scene is loaded (click paths are checked against it). None, with
    /// `error` naming the file and line or the expression, when any of them is bad.
    static std::unique_ptr<Session> Prepare(World& world, const LaunchOptions& options, std::ostream& traceOut,
                                            std::string& error);

    /// Runs the frame loop; returns the number of frames run.
    int Run();

private:
    Session(World& world, const LaunchOptions& options, std::ostream& traceOut)
        : world_(world), options_(options), traceOut_(traceOut) {}
    void Before(int frame);
    void After(int frame);

    World& world_;
    const LaunchOptions& options_;
    std::ostream& traceOut_;
    std::optional<ScriptPlayer> player_;
    std::unique_ptr<InputRecorder> recorder_;
    std::optional<Trace> trace_;
    std::unique_ptr<LogTrace> logTrace_;
    int frame_ = 0;
    int framesRun_ = 0;
    float startTime_ = 0;
};

}  // namespace engine
