// The content the game ships, found on disk: every level map and every recorded play-through,
// so a new file is checked the day it lands.
#pragma once

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/Paths.h"

namespace testing_support {

/// The N of a name "<prefix>N", or -1 when the rest is not a plain number.
inline int NumberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return -1;
    name.remove_prefix(prefix.size());
    int n = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    return error == std::errc{} && end == name.data() + name.size() ? n : -1;
}

/// A file below a folder with the number in its name, -1 when its name has none.
struct NumberedFile {
    int number;
    std::filesystem::path file;
    friend void PrintTo(const NumberedFile& f, std::ostream* out) { *out << f.file.filename(); }
};

/// The files of one extension directly in `folder`, numbered by the N of "<prefix>N", in order
/// of their number (those named otherwise first, as -1).
inline std::vector<NumberedFile> NumberedFiles(const std::filesystem::path& folder, std::string_view prefix,
                                               std::string_view extension) {
    std::vector<NumberedFile> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != extension) continue;
        out.push_back({NumberAfter(file.stem().string(), prefix), file});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return out;
}

/// The numbered levels: "LevelMap/Final Level/Level Map N.tmj" below the resources folder.
inline std::vector<NumberedFile> LevelMapFiles() {
    return NumberedFiles(AssetsDir() / "resources/LevelMap/Final Level", "Level Map ", ".tmj");
}

/// The resource path of every map the game ships (no extension): the practice map, then the levels.
inline std::vector<std::string> ShippedLevelMaps() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(AssetsDir() / "resources/LevelMap"))
        if (entry.path().extension() == ".tmj") out.push_back("LevelMap/" + entry.path().stem().string());
    std::sort(out.begin(), out.end());
    for (const NumberedFile& level : LevelMapFiles()) out.push_back("LevelMap/Final Level/" + level.file.stem().string());
    return out;
}

/// The recorded play-throughs, tests/data/playthrough/level-N.txt, each of level N.
inline std::vector<NumberedFile> PlaythroughFiles() {
    return NumberedFiles(TestDataDir() / "playthrough", "level-", ".txt");
}

}  // namespace testing_support
