// Input script files as players and editors hand them over: marks, stray bytes, folders, devices.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness/InputScript.h"
#include "support/TempDir.h"

namespace {

using namespace std::string_literals;

// Feeds awkward script text to the parser and awkward paths to the loader, checking either the
// events read or the wording of the error. The table rows drive one parameterized test, where an
// empty errorPart means the text must be accepted. The remaining tests go through LoadInputScript
// with a folder, an endless device and a real temporary file.
struct FileCase {
    const char* name;
    std::string text;
    int events;             // events read from an accepted script
    const char* errorPart;  // empty for accepted scripts
};
// GoogleTest prints a parameter through this operator, so a failure shows the case name instead of
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const FileCase& c) { return os << c.name; }

class ScriptText : public testing::TestWithParam<FileCase> {};

TEST_P(ScriptText, ReadsOrNamesTheProblem) {
    const FileCase& c = GetParam();
    std::string error;
    auto script = harness::ParseInputScript(c.text, "bug.txt", error);
    if (std::string(c.errorPart).empty()) {
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(static_cast<int>(script->events.size()), c.events);
    } else {
        EXPECT_FALSE(script);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        EXPECT_EQ(error.find('\0'), std::string::npos) << "a NUL byte reached the message";
    }
}

// The `s` suffix keeps the text after an embedded NUL; as a plain literal, "0 down Ri\0ght" would
// become "0 down Ri". The mark is a separate literal because a hex escape takes every hex digit
// after it, so \xBF would swallow the 0 of "0 down".
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptText,
    testing::Values(FileCase{"Utf8MarkIsSkipped", "\xEF\xBB\xBF" "0 down Right\n5 up Right\n", 2, ""},
                    FileCase{"MarkOnlyIsEmpty", "\xEF\xBB\xBF", 0, ""},
                    FileCase{"NulInAKeyIsShownEscaped", "0 down Ri\0ght\n"s, 0, "bug.txt:1: unknown key 'Ri\\0ght'"},
                    FileCase{"NulInTheFrameIsShownEscaped", "\0\n"s, 0, "bug.txt:1: '\\0' is not a frame number"},
                    FileCase{"ControlByteInAnActionIsShownEscaped", "3 j\x01ump\n", 0, "unknown action 'j\\x01ump'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFile, AFolderIsRefused) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(harness::LoadInputScript(dir.Path().string(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(ScriptFile, AnEndlessFileIsRefusedAtTheSizeLimit) {
    std::string error;
    EXPECT_FALSE(harness::LoadInputScript("/dev/zero", error));
    EXPECT_NE(error.find("/dev/zero is larger than 16 MB"), std::string::npos) << error;
}

TEST(ScriptFile, AFileWithAMarkLoads) {
    testing_support::TempDir dir;
    std::string error;
    // The mark comes before the '#', so it must be skipped for the first line to count as a
    // comment, leaving one event.
    auto script = harness::LoadInputScript(dir.Write("bug.txt", "\xEF\xBB\xBF# from a notepad\n12 tap Space\n").string(), error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 1u);
    EXPECT_EQ(script->events[0].frame, 12);
}

}  // namespace
