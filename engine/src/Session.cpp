// Wiring the input script, the recorder and the trace into the frame loop.
#include "engine/Session.h"

#include "engine/World.h"

namespace engine {

// Each step that fails returns null and drops the half-built session, with the helper's reason
// left in error. The recording is opened last, so a rejected script or trace ends the call before
// its file is touched.
std::unique_ptr<Session> Session::Prepare(World& world, const LaunchOptions& options, std::ostream& traceOut,
                                          std::string& error) {
    std::unique_ptr<Session> session(new Session(world, options, traceOut));
    if (!options.inputPath.empty()) {
        auto script = LoadInputScript(options.inputPath, error);
        if (!script) return nullptr;
        session->player_.emplace(std::move(*script));
        if (!session->player_->CheckPaths(world, error)) return nullptr;
    }
    if (!options.trace.empty()) {
        session->trace_ = Trace::Parse(options.trace, error);
        if (!session->trace_) return nullptr;
    }
    if (!options.recordPath.empty()) {
        session->recorder_ = InputRecorder::Open(world, options.recordPath, error);
        if (!session->recorder_) return nullptr;
    }
    if (options.traceLog) session->logTrace_ = std::make_unique<LogTrace>(traceOut, session->frame_);
    return session;
}

int Session::Run() {
    // Trace times count from here: a clock at 12.5 now and 13 later is written as 0.5.
    startTime_ = world_.GetClock().time;
    RunFrameLoop(world_, options_, {[this](int f) { Before(f); }, [this](int f) { After(f); }});
    return framesRun_;
}

// The frame number is set before the script's events are applied, so the recorder files them under
// this frame. Replayed events go to the recorder too, which lets a run be driven by one script
// while recording another.
void Session::Before(int frame) {
    frame_ = frame;
    if (recorder_) recorder_->SetFrame(frame);
    if (!player_) return;
    for (const ScriptEvent& applied : player_->Apply(world_, frame))
        if (recorder_) recorder_->Add(applied);
}

void Session::After(int frame) {
    framesRun_ = frame + 1;
    // With traceEvery at 10, frames 0, 10 and 20 are written.
    if (trace_ && frame % options_.traceEvery == 0)
        trace_->Write(world_, frame, world_.GetClock().time - startTime_, traceOut_);
}

}  // namespace engine
