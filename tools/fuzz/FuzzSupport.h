// What the fuzz targets share: a silent log and a scratch resources folder of their own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fuzz {

/// Drops every log line: loaders report bad input, which is all a fuzzer feeds them.
inline void Quiet() {
    static const bool quiet = (engine::Log::SetSink([](const engine::LogEntry&) {}), true);
    (void)quiet;
}

/// The bytes as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own under the temporary folder, made once.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("dartfall-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return path;
    }();
    return folder;
}

/// Writes a file below the scratch folder and makes the folder the resources root afresh (so
/// no text is served from the cache).
inline void WriteResource(const std::string& relative, std::string_view bytes) {
    const auto file = Scratch() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    engine::Resources::SetRoot(Scratch());
}

}  // namespace fuzz
