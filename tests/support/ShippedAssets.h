// The shipped project loaded into a world, for tests of the game's own templates: their load
// problems, and every template of a folder placed and run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Sprite.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace testing_support {

class ShippedAssets : public testing::Test {
protected:
    ShippedAssets() {
        LogCapture quiet;
        engine::LoadProject(world, AssetsDir() / "scenes.json");
        engine::Resources::SetRoot(AssetsDir() / "resources");
        engine::Art::Clear();
        // Sounds mix offline, so no machine's sound device (or its absence) shows in the log.
        world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
    }
    ~ShippedAssets() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
    }

    /// The warnings and errors `log` caught, a line each, leaving out the sound clips the
    /// synthesizer renders at build time.
    static std::string Problems(const LogCapture& log) {
        std::string out;
        for (const auto& e : log.entries)
            if (e.level != engine::LogLevel::Info && e.message.find("Sound/") == std::string::npos)
                out += "\n  " + e.message;
        return out;
    }

    /// Places every template of the resource folder `folder`, `spacing` units apart at height
    /// `y`, runs `frames` frames after each and expects no problem; returns how many it placed.
    int PlaceEveryTemplateOf(const std::string& folder, float spacing, float y, int frames) {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(AssetsDir() / "resources" / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string path = folder + "/" + entry.path().stem().string();
            SCOPED_TRACE(path);
            LogCapture log;
            const engine::Object* templ = engine::LoadTemplate(world, path);
            EXPECT_NE(templ, nullptr);
            if (!templ) continue;
            world.Instantiate(*templ, engine::Vec3{spacing * static_cast<float>(++count), y, 0}, engine::Quat{});
            for (int frame = 0; frame < frames; ++frame) world.Step(1 / 60.0f);
            EXPECT_EQ(Problems(log), "");
        }
        return count;
    }

    engine::World world;
};

}  // namespace testing_support
