// The game's run-time values a tester traces: was the level won, how the hero moves and fares.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/render/Sprite.h"
#include "harness/Session.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

// Loads the project from the assets folder, runs two headless frames of the Playing scene with a
// list of traced expressions, and checks the values in the last line of output. Prepare takes the
// options and the output stream, Run fills the stream with JSON lines, and the test parses the
// final one. The world lives in an inner scope, between resets of the shared engine state.
TEST(GameValuesTrace, FlowStateAndHeroStateReadInTheShippedScene) {
    engine::Device::Reset();
    engine::Prefs::SetStore(nullptr);
    {
        engine::World world;
        ASSERT_TRUE(engine::LoadProject(world, std::filesystem::path(DARTFALL_ASSETS_DIR) / "scenes.json"));
        // Set before the scene loads, so sound started by the scene already goes to the offline
        // output.
        world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
        ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
        harness::LaunchOptions options;
        options.headless = true;
        options.frames = 2;
        options.trace = "GameManager.State,GameManager.hasKey,Player.velocity,Player.velocity.y,Player.Health,"
                        "Player.isGrounded,Player.isDead,Player.isPlaying";
        std::ostringstream out;
        std::string error;
        auto session = harness::Session::Prepare(world, options, out, error);
        ASSERT_TRUE(session) << error;
        session->Run();
        std::istringstream lines(out.str());
        std::string last;
        // Each line overwrites the one before, so `last` ends as the newest frame. With no output
        // it stays empty and the parse throws, which fails the test.
        for (std::string line; std::getline(lines, line);) last = line;
        const auto frame = nlohmann::json::parse(last);
        EXPECT_EQ(frame["GameManager.State"], "Menu") << "the start screen is up before play";
        EXPECT_EQ(frame["GameManager.hasKey"], false);
        ASSERT_TRUE(frame["Player.velocity"].is_array());
        EXPECT_EQ(frame["Player.velocity"].size(), 3u);
        EXPECT_TRUE(frame["Player.velocity.y"].is_number());
        EXPECT_GT(frame["Player.Health"].get<int>(), 0);
        EXPECT_TRUE(frame["Player.isGrounded"].is_boolean());
        EXPECT_EQ(frame["Player.isDead"], false);
        EXPECT_EQ(frame["Player.isPlaying"], false);
    }
    // The world is already destroyed here, so none of its objects outlive the art being cleared.
    engine::Art::Clear();
    engine::Resources::SetRoot("assets/resources");
    engine::Prefs::SetStore(nullptr);
    engine::Device::Reset();
}

}  // namespace
