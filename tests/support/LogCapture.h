// Captures engine log lines during a test so it can assert on them; captures nest, the inner one
// taking the lines while it lives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Log::SetSink([this](const engine::LogEntry& e) { entries.push_back(e); });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// True when some line of that level contains `text`.
    bool Contains(engine::LogLevel level, const std::string& text) const {
        for (const auto& e : entries)
            if (e.level == level && e.message.find(text) != std::string::npos) return true;
        return false;
    }
    size_t Count(engine::LogLevel level) const {
        size_t n = 0;
        for (const auto& e : entries) n += e.level == level;
        return n;
    }

    std::vector<engine::LogEntry> entries;

private:
    engine::Log::Sink previous_;
};

}  // namespace testing_support
