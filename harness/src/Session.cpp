// Wiring the input script, the recorder and the trace into the frame loop.
#include "harness/Session.h"

#include "InputRecorder.h"
#include "Trace.h"
#include "engine/World.h"

namespace harness {

// Holds what one run needs besides the world: the script player, the recorder and the traces. Open
// loads them from the options, Attach ties them to a world, and Run drives the frame loop, so
// Attach must succeed before Run. Before each frame the script is played and the recorder told the
// frame number; after it the trace is written. Setup errors come back with a message, while a
// recording lost during the run is reported by Failure.
Session::Session(const LaunchOptions& options, std::ostream& traceOut) : options_(options), traceOut_(traceOut) {}

Session::~Session() = default;

std::unique_ptr<Session> Session::Open(const LaunchOptions& options, std::ostream& traceOut, std::string& error) {
    std::unique_ptr<Session> session(new Session(options, traceOut));
    if (!options.inputPath.empty()) {
        auto script = LoadInputScript(options.inputPath, error);
        if (!script) return nullptr;
        session->player_.emplace(std::move(*script));
    }
    if (!options.trace.empty()) {
        auto trace = Trace::Parse(options.trace, error);
        if (!trace) return nullptr;
        session->trace_ = std::make_unique<Trace>(std::move(*trace));
    }
    // The log trace keeps a reference to frame_, so its lines carry the frame current when they
    // are logged.
    if (options.traceLog) session->logTrace_ = std::make_unique<LogTrace>(traceOut, session->frame_);
    return session;
}

std::unique_ptr<Session> Session::Prepare(engine::World& world, const LaunchOptions& options, std::ostream& traceOut,
                                          std::string& error) {
    auto session = Open(options, traceOut, error);
    return session && session->Attach(world, error) ? std::move(session) : nullptr;
}

bool Session::Attach(engine::World& world, std::string& error) {
    world_ = &world;
    // Paths are checked before the recording is opened, so a bad script does not empty an existing
    // recording.
    if (player_ && !player_->CheckPaths(world, error)) return false;
    if (!options_.recordPath.empty()) {
        recorder_ = InputRecorder::Open(world, options_.recordPath, error);
        if (!recorder_) return false;
    }
    return true;
}

int Session::Run(FrameClock& clock) {
    startTime_ = world_->GetClock().time;
    RunFrameLoop(*world_, options_, {[this](int f) { Before(f); }, [this](int f) { After(f); }}, clock);
    return framesRun_;
}

std::string Session::Failure() const {
    return recorder_ && recorder_->Lost() ? "cannot write the recording " + options_.recordPath : std::string();
}

void Session::Before(int frame) {
    frame_ = frame;
    // Must come before Apply, or the time-scale lines below would get the previous frame's number.
    if (recorder_) recorder_->SetFrame(frame);
    if (!player_) return;
    // Apply returns just the time-scale changes; the other events reach the recorder through its
    // listener, and adding them here would write them twice.
    for (const ScriptEvent& applied : player_->Apply(*world_, frame))
        if (recorder_) recorder_->Add(applied);
}

void Session::After(int frame) {
    framesRun_ = frame + 1;
    // With traceEvery at 10, frames 0, 10 and 20 are written. Time counts from the start of Run,
    // not of the world.
    if (trace_ && frame % options_.traceEvery == 0)
        trace_->Write(*world_, frame, world_->GetClock().time - startTime_, traceOut_);
}

}  // namespace harness
