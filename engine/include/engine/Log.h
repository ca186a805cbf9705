// The engine log: information, warnings and errors, with an optional context object.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

/// One line of the log as a sink receives it.
struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  ///< Name of the context object, empty when none was given.
};

namespace Log {

/// Writes an information line.
void Info(std::string_view message, const Object* context = nullptr);
/// Writes a warning line.
void Warning(std::string_view message, const Object* context = nullptr);
/// Writes an error line.
void Error(std::string_view message, const Object* context = nullptr);
/// Writes a line of the given level.
void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

using Sink = std::function<void(const LogEntry&)>;
/// Replaces where log lines go (standard error by default); an empty sink restores the default.
/// Returns the sink it replaced, so a temporary one can put it back.
Sink SetSink(Sink sink);

}  // namespace Log
}  // namespace engine
