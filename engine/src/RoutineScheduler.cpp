// Coroutine plumbing for routines and the scheduler that resumes them.
#include "RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

// Runs the coroutines that components start, and resumes them when their wait is over. Start runs
// a routine straight to its first wait; the Wait functions note in its RoutineState what it waits
// for, and RunPass resumes those that IsDue accepts. A routine awaited by another shares the state
// of its parent and hands control back when it ends. The scheduler owns the states and each owner
// component lists its own by pointer; Finish destroys the coroutine, and a pass frees the state
// later.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A nested routine continues its parent directly. The outermost has no parent, so it marks the
    // state finished and the no-op handle returns control to Resume.
    if (p.continuation) {
        p.state->current = p.continuation;
        return p.continuation;
    }
    p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine ended with an exception", state && state->owner ? &state->owner->GetObject() : nullptr);
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    detail::RoutineState* state = parent.promise().state;
    handle_.promise().state = state;
    handle_.promise().continuation = parent;
    // The innermost routine becomes current, so the next Resume goes straight to it and the
    // parents stay suspended.
    state->current = handle_;
    return handle_;
}

namespace detail {

void WaitSecondsOn(RoutineState& s, float seconds) {
    s.wait = RoutineState::WaitKind::Seconds;
    s.due = s.clock->time + seconds;
    // Recording the frame makes even a wait of 0 seconds last until a later frame.
    s.frame = s.clock->frameCount;
}
void WaitFrameOn(RoutineState& s) {
    s.wait = RoutineState::WaitKind::Frame;
    s.frame = s.clock->frameCount;
}
void WaitEndOfFrameOn(RoutineState& s) {
    s.wait = RoutineState::WaitKind::EndOfFrame;
    // A wait made during pass 7 is stamped 7 and needs a pass numbered 8 or higher, so it cannot
    // end in the pass that made it.
    s.stamp = *s.passStamp;
}
void WaitConditionOn(RoutineState& s, std::function<bool()> condition, bool resumeWhen) {
    s.wait = RoutineState::WaitKind::Condition;
    s.condition = std::move(condition);
    s.resumeWhen = resumeWhen;
    s.frame = s.clock->frameCount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : routines_)
        if (s->top) s->top.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!owner.GetObject().ActiveInHierarchy()) {
        Log::Error("A routine cannot start on an inactive object", &owner.GetObject());
        return {};
    }
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.clock = &clock_;
    s.owner = &owner;
    s.id = nextId_++;
    s.top = s.current = h;
    s.passStamp = &stamp_;
    // The state must be linked before Resume below, since the body may wait on its first run.
    h.promise().state = &s;
    owner.routines_.push_back(&s);
    routines_.push_back(std::move(state));
    Resume(s);
    return {s.id};
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Cleared before resuming, because the routine sets its next wait while it runs.
    s.wait = RoutineState::WaitKind::None;
    s.condition = nullptr;
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.finished || s.stopped) Finish(s);
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    for (RoutineState* s : owner.routines_)
        if (s->id == handle.id) {
            Stop(*s);
            // Stop may have erased from the list being looped over, so the loop must end here.
            return;
        }
}

void RoutineScheduler::StopAll(Component& owner) {
    // A copy, because Stop can remove entries from the owner's list.
    std::vector<RoutineState*> all = owner.routines_;
    for (RoutineState* s : all) Stop(*s);
}

void RoutineScheduler::Stop(RoutineState& s) {
    if (s.stopped || s.finished) return;
    s.stopped = true;
    // A routine that is on the stack right now ends when it next suspends.
    if (!s.running) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.top) {
        s.top.destroy();
        s.top = nullptr;
    }
    s.finished = true;
    s.condition = nullptr;
    auto& list = s.owner->routines_;
    // Only the owner's list is changed here. The state stays in routines_, where a running pass
    // may still be using it.
    list.erase(std::remove(list.begin(), list.end(), &s), list.end());
}

bool RoutineScheduler::IsDue(const RoutineState& s, bool endOfFrame, std::uint64_t pass) const {
    using K = RoutineState::WaitKind;
    if (endOfFrame) return s.wait == K::EndOfFrame && s.stamp < pass;
    // A wait made in this frame is not due in the same frame, whatever its kind.
    if (s.frame >= clock_.frameCount) return false;
    switch (s.wait) {
        case K::Seconds: return clock_.time >= s.due;
        case K::Frame: return true;
        case K::Condition: return s.condition() == s.resumeWhen;
        default: return false;
    }
}

void RoutineScheduler::RunPass(bool endOfFrame) {
    std::uint64_t pass = ++stamp_;
    ++passDepth_;
    // Routines started during the pass already ran to their first wait: only older ones resume.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // The vector may grow while a routine runs, but each state is allocated on its own, so
        // this reference stays valid.
        RoutineState& s = *routines_[i];
        if (s.finished || s.stopped || s.running) continue;
        if (IsDue(s, endOfFrame, pass)) Resume(s);
    }
    // Resumed code may start another pass over the same vector. Only the outermost one erases, as
    // otherwise the outer loop's indexes and count would be wrong.
    if (--passDepth_ == 0)
        std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->finished; });
}

}  // namespace detail
}  // namespace engine
