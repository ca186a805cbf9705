// Timed calls of methods by name: once or repeating, in game time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Component;
struct Clock;
struct MethodInfo;

namespace detail {

class InvokeScheduler {
public:
    explicit InvokeScheduler(const Clock& clock) : clock_(clock) {}

    void Schedule(Component& target, std::string_view method, float delay, float period, bool repeating);
    /// Cancels the target's calls of `method`, or all of them when `method` is null.
    void Cancel(const Component& target, const std::string_view* method);
    /// Runs every call that is due; calls scheduled during the pass wait for the next one.
    void RunPass();
    size_t Count() const { return calls_.size(); }

private:
    struct Call {
        Ref<Component> target;
        const MethodInfo* method;
        float due;
        float period;
        bool repeating;
        bool done;
    };
    const Clock& clock_;
    std::vector<Call> calls_;
    std::vector<size_t> dueNow_;
};

}  // namespace detail
}  // namespace engine
