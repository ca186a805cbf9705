// State traces: chosen values of the world written as one JSON line per traced frame.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace harness {

/// Reads one traced value from the world.
using TraceProbe = std::function<nlohmann::json(engine::World& world)>;

/// The values a run traces, in the order the command line gave them.
class Trace {
public:
    /// Parses "EXPR[,EXPR...]": Type.field[.sub...] (a registered field or run-time value),
    /// Type.transform.position, Prefix.Name of an added source, pref:Key, scene. None, with
    /// `error` naming the expression, when a type or field is unknown.
    static std::optional<Trace> Parse(std::string_view expressions, std::string& error);

    /// Writes {"frame":F,"time":T,EXPR:value,...} and a newline.
    void Write(engine::World& world, int frame, float time, std::ostream& out) const;

private:
    std::vector<std::pair<std::string, TraceProbe>> probes_;
};

/// While alive, writes each log line as {"frame":F,"log":LEVEL,"text":...} to `out`.
class LogTrace {
public:
    LogTrace(std::ostream& out, const int& frame);
    ~LogTrace();
    LogTrace(const LogTrace&) = delete;
    LogTrace& operator=(const LogTrace&) = delete;
};

}  // namespace harness
