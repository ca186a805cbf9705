// Timed calls by method name, resolved once through the class registry.
#include "InvokeScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine::detail {

void InvokeScheduler::Schedule(Component& target, std::string_view method, float delay, float period, bool repeating) {
    const MethodInfo* m = target.Class().FindMethod(method);
    if (!m) {
        Log::Error("Cannot invoke " + target.Class().name + "." + std::string(method) + ": no such method",
                   &target.GetObject());
        return;
    }
    calls_.push_back({&target, m, clock_.time + std::max(delay, 0.0f), period, repeating, false});
}

void InvokeScheduler::Cancel(const Component& target, const std::string_view* method) {
    for (Call& c : calls_)
        if (!c.done && c.target.Get() == &target && (!method || c.method->name == *method)) c.done = true;
}

void InvokeScheduler::RunPass() {
    size_t existing = calls_.size();
    dueNow_.clear();
    for (size_t i = 0; i < existing; ++i)
        if (!calls_[i].done && calls_[i].due <= clock_.time) dueNow_.push_back(i);
    auto earlier = [this](size_t a, size_t b) { return calls_[a].due < calls_[b].due; };
    if (!std::is_sorted(dueNow_.begin(), dueNow_.end(), earlier))
        std::stable_sort(dueNow_.begin(), dueNow_.end(), earlier);

    for (size_t index : dueNow_) {
        // Calls made by a handler may grow the list: look the entry up again every time.
        if (calls_[index].done) continue;
        Component* target = calls_[index].target.Get();
        if (!target) {
            calls_[index].done = true;
            continue;
        }
        const MethodInfo* method = calls_[index].method;
        if (calls_[index].repeating) {
            // A pass runs each call once, so a long frame catches up one period at a time.
            calls_[index].due += std::max(calls_[index].period, 0.0f);
        } else {
            calls_[index].done = true;
        }
        method->call(*target, {});
    }
    std::erase_if(calls_, [](const Call& c) { return c.done || !c.target; });
}

}  // namespace engine::detail
