// Headless runs with scripted input: what the trace shows, replays and seeds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CliScene.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// Runs the small command-line scene headless under a shared script and compares the JSON trace,
// frame by frame, with what the script did. Apart from the log test, which needs an extra object
// and drives the Session itself, the tests go through Options and CliRun::Run; Run builds a new
// world and seeds the random generator on each call, so whole traces can be compared as strings.
std::vector<Json> Lines(const std::string& trace) {
    std::vector<Json> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// A file that cannot be opened gives an empty string, so two missing files would compare equal;
// the replay test therefore also looks for a known line in the recording.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks right, jumps, clicks the button, holds the pad's A and slows time.
constexpr const char* kScript =
    "2 down Right\n"
    "10 tap Space\n"
    "20 click Canvas/Panel/Ok\n"
    "25 pad A down\n"
    "30 up Right\n"
    "32 timescale 0.5\n"
    "35 pad A up\n";
// The jitter is the one traced value that depends on the random generator; without it the seed
// test would see no difference between seeds.
constexpr const char* kTrace = "CliWalker.transform.position,CliWalker.jitter,CliWalker.clicks,CliWalker.padA,scene";

class CliTrace : public cli_test::CliRun {
protected:
    // Each call writes run.txt afresh in the test's own folder, and a test that wants other input
    // replaces inputPath afterwards.
    harness::LaunchOptions Options(int frames) {
        harness::LaunchOptions options;
        options.frames = frames;
        options.trace = kTrace;
        options.inputPath = dir.Write("run.txt", kScript).string();
        return options;
    }
    testing_support::TempDir dir;
};

TEST_F(CliTrace, ShowsWhatTheScriptDid) {
    auto lines = Lines(Run(Options(40)));
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[0]["frame"], 0);
    EXPECT_NEAR(lines[0]["time"].get<float>(), 1 / 60.0f, 1e-5f);
    // The key goes down on frame 2 and moves the walker from then on.
    EXPECT_EQ(lines[1]["CliWalker.transform.position"][0], 0.0);
    EXPECT_GT(lines[2]["CliWalker.transform.position"][0].get<float>(), 0.0f);
    EXPECT_EQ(lines[0]["scene"], "");
    EXPECT_EQ(lines[19]["CliWalker.clicks"], 0);
    EXPECT_EQ(lines[20]["CliWalker.clicks"], 1) << "the click goes through the UI";
    EXPECT_EQ(lines[24]["CliWalker.padA"], false);
    EXPECT_EQ(lines[25]["CliWalker.padA"], true);
    EXPECT_EQ(lines[35]["CliWalker.padA"], false);
    // Half speed from frame 32 on.
    const float before = lines[31]["time"].get<float>() - lines[30]["time"].get<float>();
    // The difference of two neighbouring times is the length of the later frame: 1/60 s for frame
    // 31, and half of that, 1/120 s, for frame 33.
    const float after = lines[33]["time"].get<float>() - lines[32]["time"].get<float>();
    EXPECT_NEAR(after, before / 2, 1e-5f);
}

TEST_F(CliTrace, EveryKthFrameAndNullForAMissingComponent) {
    auto options = Options(10);
    options.traceEvery = 4;
    options.trace = "Canvas.transform.position,CliWalker.speed";
    auto lines = Lines(Run(options));
    // Ten frames traced every fourth give frames 0, 4 and 8, hence three lines with frame 8 last.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["frame"], 8);
    EXPECT_EQ(lines[2]["CliWalker.speed"], 4.0);
    EXPECT_EQ(lines[2]["Canvas.transform.position"], Json::array({0.0, 0.0, 0.0}));
    options.trace = "SpriteRenderer.color";
    // No object in the scene has a SpriteRenderer, but the type and field exist, so the run goes
    // ahead and traces null; an unknown type would be refused at the start.
    EXPECT_TRUE(Lines(Run(options))[0]["SpriteRenderer.color"].is_null());
}

TEST_F(CliTrace, LogLinesArriveWithTheirFrame) {
    auto options = Options(30);
    options.traceLog = true;
    options.trace = "scene";
    options.inputPath = dir.Write("run.txt", "0 tap A\n").string();
    class Logger : public engine::Behaviour {
    protected:
        void Update() override {
            if (GetWorld().GetClock().frameCount == 3) engine::Log::Warning("three");
        }
    };
    engine::Random::Seed(options.seed);
    engine::World world;
    BuildScene(world);
    world.CreateObject("Logger")->AddComponent<Logger>();
    std::ostringstream out;
    std::string error;
    auto session = harness::Session::Prepare(world, options, out, error);
    ASSERT_TRUE(session) << error;
    session->Run();
    session.reset();
    bool found = false;
    for (const Json& line : Lines(out.str()))
        if (line.contains("log")) {
            // The world's clock already reads 1 during the first update while the trace counts
            // from 0, so a message logged at frameCount 3 belongs to trace frame 2.
            EXPECT_EQ(line, Json::parse(R"({"frame":2,"log":"Warning","text":"three"})"));
            found = true;
        }
    EXPECT_TRUE(found) << out.str();
}

TEST_F(CliTrace, ReplayOfARecordingGivesTheSameTrace) {
    auto original = Options(40);
    original.recordPath = (dir.Path() / "recorded.txt").string();
    const std::string first = Run(original);
    auto replay = Options(40);
    // The replay reads the first recording while writing its own, so it needs a second file for
    // its output.
    replay.inputPath = original.recordPath;
    replay.recordPath = (dir.Path() / "again.txt").string();
    EXPECT_EQ(Run(replay), first);
    // Recording a replay writes the same recording.
    EXPECT_EQ(ReadFile(replay.recordPath), ReadFile(original.recordPath));
    EXPECT_NE(ReadFile(original.recordPath).find("20 click Canvas/Panel/Ok"), std::string::npos)
        << ReadFile(original.recordPath);
}

TEST_F(CliTrace, SameSeedAndInputGiveTheSameTrace) {
    auto options = Options(40);
    const std::string first = Run(options);
    EXPECT_EQ(Run(options), first);
    options.seed = 77;
    EXPECT_NE(Run(options), first) << "the seed reaches the shared random generator";
}

}  // namespace
