// Where the tests find the game's assets and their own data files, from whatever folder they run.
#pragma once

#include <filesystem>

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif
#ifndef DARTFALL_TEST_DATA_DIR
#error "the tests need DARTFALL_TEST_DATA_DIR"
#endif

namespace testing_support {

/// The game's assets folder (scenes.json, resources/).
inline std::filesystem::path AssetsDir() { return DARTFALL_ASSETS_DIR; }
/// The repository folder.
inline std::filesystem::path SourceDir() { return AssetsDir().parent_path(); }
/// The tests' own data folder (tests/data): goldens, Tiled samples, play-throughs.
inline std::filesystem::path TestDataDir() { return DARTFALL_TEST_DATA_DIR; }

}  // namespace testing_support
