// One run of the loaded scene with its scripted input, recording and trace.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "harness/FrameLoop.h"
#include "harness/InputScript.h"
#include "harness/LaunchOptions.h"

namespace harness {

class InputRecorder;
class LogTrace;
class Trace;

/// Plays the input script, records input and writes the trace around each frame of the loop.
class Session {
public:
    /// Reads the input script and the trace expressions of `options`; with --trace-log, log
    /// lines are traced from now on (frame -1 until frame 0 begins), so the start's load errors
    /// show too. None, with `error` naming the file and line or the expression, when any is bad.
    static std::unique_ptr<Session> Open(const LaunchOptions& options, std::ostream& traceOut, std::string& error);
    /// Open, then Attach to a world whose start scene is loaded.
    static std::unique_ptr<Session> Prepare(engine::World& world, const LaunchOptions& options, std::ostream& traceOut,
                                            std::string& error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Once the start scene is loaded: checks the script's click paths against it and opens
    /// the recording. False, with `error` naming the line or the file, when either fails.
    bool Attach(engine::World& world, std::string& error);
    /// Runs the frame loop on the attached world; returns the number of frames run.
    int Run(FrameClock& clock = SteadyClock());
    /// What went wrong while running (a recording that could not be written); empty when nothing did.
    std::string Failure() const;

private:
    Session(const LaunchOptions& options, std::ostream& traceOut);
    void Before(int frame);
    void After(int frame);

    const LaunchOptions& options_;
    std::ostream& traceOut_;
    engine::World* world_ = nullptr;
    std::optional<ScriptPlayer> player_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<LogTrace> logTrace_;
    int frame_ = -1;
    int framesRun_ = 0;
    float startTime_ = 0;
};

}  // namespace harness
