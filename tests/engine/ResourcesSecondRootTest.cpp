// The second resources root: what the build renders is found after the checkout's resources.
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Points both roots, which are shared by the whole process, at temp folders for one test and puts
// the earlier ones back afterwards. A test writes through `checkout` or `build` and then asks
// Resources, so the path or text that comes back shows which folder answered.
class SecondRoot : public testing::Test {
protected:
    // The old roots are read in the initialiser list, before the body replaces them.
    SecondRoot() : root_(engine::Resources::Root()), second_(engine::Resources::SecondRoot()) {
        engine::Resources::SetRoot(checkout.Path());
        engine::Resources::SetSecondRoot(build.Path());
    }
    // This body runs before the members are destroyed, so neither root still names a temp folder
    // when the folders go.
    ~SecondRoot() override {
        engine::Resources::SetRoot(root_);
        engine::Resources::SetSecondRoot(second_);
    }

    testing_support::TempDir checkout, build;

private:
    fs::path root_, second_;
};

TEST_F(SecondRoot, FindsWhatOnlyTheBuildHolds) {
    const fs::path rendered = build.Write("Sound/jump.ogg", "ogg");
    // Neither folder holds a .wav, so the search has to go on to .ogg.
    EXPECT_EQ(engine::Resources::FindFile("Sound/jump", {".wav", ".ogg"}), rendered);
}

TEST_F(SecondRoot, TheCheckoutWins) {
    const fs::path own = checkout.Write("Localisation/English.xml", "<a>checkout</a>");
    build.Write("Localisation/English.xml", "<a>build</a>");
    EXPECT_EQ(engine::Resources::FindFile("Localisation/English", {".xml"}), own);
    EXPECT_EQ(engine::Resources::LoadText("Localisation/English"), "<a>checkout</a>");
}

TEST_F(SecondRoot, EmptySearchesTheRootAlone) {
    build.Write("Sound/jump.ogg", "ogg");
    // The file is still on disk under `build`, so the miss below shows that an empty second root
    // is not searched.
    engine::Resources::SetSecondRoot({});
    EXPECT_FALSE(engine::Resources::FindFile("Sound/jump", {".ogg"}));
}

TEST_F(SecondRoot, PathsLeavingTheRootsAreRefusedThereToo) {
    testing_support::LogCapture log;
    build.Write("secret.txt", "no");
    // Seen from build/Sound, "../secret" names the file just written. The logged refusal tells
    // this apart from a plain miss.
    engine::Resources::SetSecondRoot(build.Path() / "Sound");
    EXPECT_FALSE(engine::Resources::FindFile("../secret", {".txt"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused the path '../secret'"));
}

// Uses no fixture, so it sees the default second root; SecondRoot has to restore that value for
// this test to hold in any order.
TEST(BuiltSounds, TheGameFindsTheSoundsItsBuildRendered) {
    // The build renders every sound into its own tree, which is the second root by default.
    ASSERT_FALSE(engine::Resources::SecondRoot().empty());
    EXPECT_TRUE(fs::is_directory(engine::Resources::SecondRoot() / "Sound"));
    EXPECT_TRUE(fs::is_directory(engine::Resources::SecondRoot() / "Music"));
}

}  // namespace
