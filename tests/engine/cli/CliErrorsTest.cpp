// Bad command lines, input scripts and trace expressions, and the message each must give.
#include <gtest/gtest.h>

#include <ostream>

#include "CliScene.h"
#include "harness/InputScript.h"
#include "support/TempDir.h"

namespace {

// Three tables of cases go through the option parser, the input script parser and the start of a
// whole session, each row pairing an input with the error text it must give. In the first two
// tables an empty error text means the input has to be accepted, so one test body covers both
// outcomes. The third table holds mistakes that only show against a built scene or a real file,
// and it uses CliRun::Run, which returns a refused start as text beginning with "error: ". One
// more test checks that the key names the harness writes can be read back.
struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    const char* errorPart;  // empty for accepted command lines
};
// GoogleTest finds this operator through the argument's namespace when it prints a parameter;
// without it a failing row would be shown as raw bytes instead of its name.
std::ostream& operator<<(std::ostream& os, const ArgsCase& c) { return os << c.name; }

class CliArgs : public testing::TestWithParam<ArgsCase> {};

TEST_P(CliArgs, ParseOrExplain) {
    std::string error;
    auto options = harness::ParseLaunchOptions(GetParam().args, error);
    const std::string expected = GetParam().errorPart;
    // Both directions are checked at once: a row with "" must yield options, and a row with an
    // error text must yield none.
    EXPECT_EQ(options.has_value(), expected.empty()) << error;
    if (!expected.empty()) {
        // Only a part has to match, so a row such as "not '3x'" fixes the telling words and leaves
        // the rest of the message free.
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

// The seed rows sit on both sides of the 32-bit limit: 4294967295 is 2^32 - 1 and is accepted,
// 4294967296 is one more and is refused, and -1 must be refused rather than wrap round to the
// largest value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliArgs,
    testing::Values(
        ArgsCase{"Empty", {}, ""},
        ArgsCase{"Everything",
                 {"--level", "3", "--headless", "--frames", "10", "--seed", "4294967295", "--input", "in.txt",
                  "--record", "out.txt", "--trace", "scene,Player.transform.position", "--trace-every", "5",
                  "--trace-log", "--prefs", "p.db", "--screenshot", "shot.png"},
                 ""},
        ArgsCase{"MissingValue", {"--frames"}, "--frames needs a value"},
        ArgsCase{"NegativeFrames", {"--frames", "-3"}, "--frames needs a whole number"},
        ArgsCase{"TrailingJunk", {"--frames", "3x"}, "not '3x'"},
        ArgsCase{"LevelNotANumber", {"--level", "two"}, "--level needs a whole number"},
        ArgsCase{"LevelAndScene", {"--level", "2", "--scene", "Playing"}, "give one of them"},
        ArgsCase{"SeedNegative", {"--seed", "-1"}, "--seed needs a whole number"},
        ArgsCase{"SeedTooBig", {"--seed", "4294967296"}, "--seed needs a whole number"},
        ArgsCase{"TraceEveryZero", {"--trace-every", "0"}, "--trace-every needs a whole number of 1 or more"},
        ArgsCase{"TraceEmpty", {"--trace", ""}, "at least one expression"},
        ArgsCase{"RecordOverInput", {"--input", "a.txt", "--record", "a.txt"}, "overwrite the --input file a.txt"},
        ArgsCase{"Unknown", {"--fly"}, "unknown option '--fly'"},
        ArgsCase{"ScreenshotNotPng", {"--screenshot", "shot.jpg"}, ".png"},
        ArgsCase{"ExportTypesMissing", {"--export-tiled-types"}, "needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike in ArgsCase, errorPart here is the whole message, compared for equality, so a change of
// wording in the parser has to be repeated in the table.
struct ScriptCase {
    const char* name;
    const char* script;
    const char* errorPart;  // empty for accepted scripts
};
std::ostream& operator<<(std::ostream& os, const ScriptCase& c) { return os << c.name; }

class CliScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(CliScript, ParseOrNameTheLine) {
    std::string error;
    auto script = harness::ParseInputScript(GetParam().script, "run.txt", error);
    const std::string expected = GetParam().errorPart;
    EXPECT_EQ(script.has_value(), expected.empty()) << error;
    if (!expected.empty()) {
        EXPECT_EQ(error, expected);
    }
}

// Reported line numbers start at 1 and count blank and comment lines too: UnknownButton has two
// empty lines before its bad one and expects run.txt:3, and UnknownAction has a comment first and
// expects run.txt:2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliScript,
    testing::Values(
        ScriptCase{"EveryAction",
                   "# a comment\n\n0 down Left\n1 up Left   # trailing\n2 tap Space\n3 click Canvas/Panel/Ok\n"
                   "4 pad A down\n5 pad DPadLeft up\n6 timescale 0.5\n7 tap 0\n7 tap F12\n8 down LeftArrow\n",
                   ""},
        ScriptCase{"UnknownKey", "0 down Left\n1 down Jump\n", "run.txt:2: unknown key 'Jump'"},
        ScriptCase{"KeyNone", "0 tap None\n", "run.txt:1: unknown key 'None'"},
        ScriptCase{"UnknownButton", "\n\n4 pad Triangle down\n", "run.txt:3: unknown pad button 'Triangle'"},
        ScriptCase{"PadWithoutDirection", "4 pad A\n", "run.txt:1: 'pad' takes a button and down or up"},
        ScriptCase{"UnknownAction", "# x\n2 jump\n", "run.txt:2: unknown action 'jump'"},
        ScriptCase{"NoAction", "2\n", "run.txt:1: a frame needs an action"},
        ScriptCase{"BadFrame", "-1 tap A\n", "run.txt:1: '-1' is not a frame number"},
        ScriptCase{"KeyMissing", "1 tap\n", "run.txt:1: 'tap' takes one key"},
        ScriptCase{"ExtraWord", "1 down A B\n", "run.txt:1: 'down' takes one key"},
        ScriptCase{"NegativeTimeScale", "1 timescale -2\n", "run.txt:1: 'timescale' takes a number of 0 or more"},
        ScriptCase{"ClickWithoutPath", "1 click\n", "run.txt:1: 'click' takes one scene path"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliScript, ScriptNamesOfKeysReadBack) {
    for (int code = 0; code < 256; ++code) {
        const auto key = static_cast<engine::KeyCode>(code);
        const std::string name = harness::ScriptNameOfKey(key);
        // A code without a script name is skipped. For the others the round trip also shows that
        // names are unique, since a name shared by two keys could read back as only one of them.
        if (name.empty()) continue;
        EXPECT_EQ(harness::KeyByScriptName(name), key) << name;
    }
    // The loop would accept any consistent naming, even one where all names are empty, so two
    // spellings are fixed here.
    EXPECT_EQ(harness::ScriptNameOfKey(engine::KeyCode::UpArrow), "Up");
    EXPECT_EQ(harness::ScriptNameOfKey(engine::KeyCode::Alpha7), "7");
}

// Errors that need the scene or the file system: each stops the run before frame 0.
struct RunCase {
    const char* name;
    const char* script;  // written to run.txt when set
    const char* trace;
    const char* errorPart;
};
std::ostream& operator<<(std::ostream& os, const RunCase& c) { return os << c.name; }

// CliRun already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CliRunErrors : public cli_test::CliRun, public testing::WithParamInterface<RunCase> {};

TEST_P(CliRunErrors, RefusedBeforeFrameZero) {
    testing_support::TempDir dir;
    harness::LaunchOptions options;
    options.frames = 5;
    options.trace = GetParam().trace;
    // This file is never written, so a row with a null script meets an unreadable path. Rows about
    // the trace give "" instead, which writes an empty but readable script and lets the start get
    // as far as the trace expressions.
    options.inputPath = (dir.Path() / "missing.txt").string();
    if (GetParam().script) options.inputPath = dir.Write("run.txt", GetParam().script).string();
    const std::string result = Run(options);
    EXPECT_TRUE(result.starts_with("error: ")) << result;
    EXPECT_NE(result.find(GetParam().errorPart), std::string::npos) << result;
}

// In UnknownPath the click is set for frame 5, but a run of five frames covers only 0 to 4, so the
// bad path can only be found by checking the script up front. PathBelowAButton leaves out Panel,
// which lies between Canvas and Ok in the scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRunErrors,
    testing::Values(RunCase{"MissingScript", nullptr, "", "cannot read the input script"},
                    RunCase{"UnknownPath", "0 tap A\n5 click Canvas/Panel/Cancel\n", "", "run.txt:2: no object at 'Canvas/Panel/Cancel'"},
                    RunCase{"PathBelowAButton", "5 click Canvas/Ok\n", "", "run.txt:1: no object at 'Canvas/Ok'"},
                    RunCase{"UnknownType", "", "scene,Nobody.speed", "unknown type or field in 'Nobody.speed'"},
                    RunCase{"UnknownField", "", "CliWalker.sped", "'CliWalker.sped'"},
                    RunCase{"SubOfAPlainField", "", "CliWalker.speed.x", "'CliWalker.speed.x'"},
                    RunCase{"UnknownTransformPart", "", "CliWalker.transform.spin", "'CliWalker.transform.spin'"},
                    RunCase{"EmptyPart", "", "CliWalker..speed", "'CliWalker..speed'"},
                    RunCase{"UnknownSource", "", "GlobalValue.levelPlaying", "'GlobalValue.levelPlaying'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
