// Runs the routines of a world: starting, the per-frame and end-of-frame passes, stopping.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
struct Clock;

namespace detail {

struct RoutineState {
    enum class WaitKind { None, Seconds, Frame, EndOfFrame, Condition };

    const Clock* clock = nullptr;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    std::coroutine_handle<> top;
    std::coroutine_handle<> current;  // innermost routine being awaited
    WaitKind wait = WaitKind::None;
    float due = 0;
    std::uint64_t frame = 0;  // frame in which the wait began
    std::uint64_t stamp = 0;  // pass counter when the wait began
    std::uint64_t* passStamp = nullptr;
    std::function<bool()> condition;
    bool resumeWhen = true;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineHandle handle);
    void StopAll(Component& owner);
    /// Resumes due routines: frame, seconds and condition waits, or end-of-frame waits.
    void RunPass(bool endOfFrame);
    size_t Count() const { return routines_.size(); }

private:
    void Resume(RoutineState& s);
    void Stop(RoutineState& s);
    void Finish(RoutineState& s);
    bool IsDue(const RoutineState& s, bool endOfFrame, std::uint64_t pass) const;

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextId_ = 1;
    std::uint64_t stamp_ = 0;
    int passDepth_ = 0;
};

}  // namespace detail
}  // namespace engine
