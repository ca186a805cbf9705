// Routes log lines to standard error or to a sink that tests install.
#include "engine/Log.h"

#include <cstdio>
#include <utility>

#include "engine/Object.h"

namespace engine::Log {
namespace {

// Never destroyed, so lines logged while the process exits (a store saving at exit) still go out.
Sink& CurrentSink() {
    static Sink* sink = new Sink;
    return *sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry{level, std::string(message), context ? context->Name() : std::string()};
    if (const Sink& sink = CurrentSink()) {
        sink(entry);
        return;
    }
    if (entry.context.empty())
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(), entry.context.c_str());
}

void Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }
Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace engine::Log
