// A batch of preference writes reaches the file as one transaction, when its outermost batch ends.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// What a fresh process would read from the file now.
int OnDisk(const std::filesystem::path& file, const char* key) {
    auto reader = SqlitePreferenceStore::Open(file);
    return reader ? reader->GetInt(key, -1) : -2;
}

TEST(PrefsBatch, WritesReachTheFileTogetherWhenTheOutermostBatchEnds) {
    testing_support::TempDir folder;
    const auto file = folder.Path() / "prefs.db";
    Prefs::SetStore(SqlitePreferenceStore::Open(file));
    Prefs::SetInt("coins", 100);
    {
        Prefs::Batch outer;
        Prefs::SetInt("coins", 90);
        {
            Prefs::Batch inner;
            Prefs::SetInt("lives", 4);
        }
        Prefs::Flush();  // the frame's flush waits for the batch too
        EXPECT_EQ(Prefs::GetInt("coins"), 90) << "the game sees its writes at once";
        EXPECT_EQ(OnDisk(file, "coins"), 100);
        EXPECT_EQ(OnDisk(file, "lives"), -1);
    }
    EXPECT_EQ(OnDisk(file, "coins"), 90);
    EXPECT_EQ(OnDisk(file, "lives"), 4);
    Prefs::SetStore(nullptr);
}

TEST(PrefsBatch, AMemoryStoreTakesBatchedWritesAsItTakesAnyOther) {
    Prefs::Batch batch;
    Prefs::SetInt("coins", 5);
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
}

}  // namespace
}  // namespace engine
