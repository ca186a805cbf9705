// The level maps and their recorded play-throughs are numbered 1, 2, 3... with no gap and no
// stray name, and each map sits where the level manager looks for its number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameflow/LevelManager.h"
#include "support/ShippedContent.h"

namespace {

using testing_support::NumberedFile;

TEST(ContentNumbering, LevelMapsRunFromOneWithoutGapsWhereTheLevelManagerFindsThem) {
    const std::vector<NumberedFile> levels = testing_support::LevelMapFiles();
    ASSERT_FALSE(levels.empty()) << "no \"Level Map N.tmj\" found";
    for (size_t i = 0; i < levels.size(); ++i) {
        const int expected = static_cast<int>(i) + 1;
        ASSERT_EQ(levels[i].number, expected) << levels[i].file << ": the levels must be numbered 1, 2, 3... "
                                              << (levels[i].number < 0 ? "(no number)" : "(a gap or a repeat)");
        EXPECT_EQ(LevelManager::LevelMapPath(expected), "LevelMap/Final Level/" + levels[i].file.stem().string());
    }
}

TEST(ContentNumbering, EveryPlaythroughIsOfAShippedLevel) {
    const std::vector<NumberedFile> levels = testing_support::LevelMapFiles();
    const std::vector<NumberedFile> recordings = testing_support::PlaythroughFiles();
    ASSERT_FALSE(recordings.empty());
    for (const NumberedFile& recording : recordings)
        EXPECT_TRUE(recording.number >= 1 && recording.number <= static_cast<int>(levels.size()))
            << recording.file << " names no level: play-throughs are \"level-N.txt\" for a shipped Level Map N";
}

}  // namespace
