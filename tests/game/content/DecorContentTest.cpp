// The level decorations as shipped: every template under LevelMap/Decor loads, places and runs
// for a second without a complaint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "support/LogCapture.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

class DecorAssets : public testing::Test {
protected:
    DecorAssets() {
        LogCapture quiet;
        engine::LoadProject(world, kAssets / "scenes.json");
        engine::Resources::SetRoot(kAssets / "resources");
        engine::Art::Clear();
        world.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    }
    ~DecorAssets() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
    }
    // Load and run problems, leaving out the sound clips the synthesizer renders at build time.
    static std::string Errors(const LogCapture& log) {
        std::string out;
        for (const auto& e : log.entries)
            if (e.level != engine::LogLevel::Info && e.message.find("Sound/") == std::string::npos)
                out += "\n  " + e.message;
        return out;
    }
    engine::World world;
};

TEST_F(DecorAssets, EveryDecorationLoadsPlacesAndRunsWithoutComplaint) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "resources/LevelMap/Decor")) {
        const std::string path = "LevelMap/Decor/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        LogCapture log;
        const engine::Object* templ = engine::LoadTemplate(world, path);
        ASSERT_NE(templ, nullptr);
        world.Instantiate(*templ, engine::Vec3{30.f * static_cast<float>(++count), 0, 0}, engine::Quat{});
        for (int i = 0; i < 60; ++i) world.Step(1 / 60.0f);
        EXPECT_TRUE(Errors(log).empty()) << Errors(log);
    }
    EXPECT_GE(count, 12);
}

}  // namespace
