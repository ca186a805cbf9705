// Values a run can trace that the class registry does not hold, such as the game's saved progress.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace harness {

/// One traced value: null, a flag, a whole number, a number or a text.
using TraceValue = std::variant<std::monostate, bool, long long, double, std::string>;
/// Reads one value when a traced frame is written.
using TraceReader = std::function<TraceValue()>;
/// The reader for the name after "Prefix." (such as "levelPlaying"); none for unknown names.
using TraceSource = std::function<std::optional<TraceReader>(std::string_view name)>;

/// Lets trace expressions "Prefix.Name" read values through `source`.
void AddTraceSource(std::string prefix, TraceSource source);

}  // namespace harness
