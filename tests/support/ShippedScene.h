// The shipped project loaded in-process: a level started as `dartfall --level N` starts it, then
// played frame by frame with scripted input at the headless frame time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Device.h"
#include "harness/InputScript.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Project.h"
#include "engine/render/Sprite.h"
#include "gameflow/GlobalValue.h"
#include "localisation/Localisation.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace shipped_scene {

inline const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

class ShippedScene : public testing::Test {
protected:
    ShippedScene() {
        engine::Device::Reset();
        engine::Prefs::SetStore(nullptr);
        engine::Art::Clear();
        engine::Random::Seed(0);
        GlobalValue::isSound = GlobalValue::isMusic = true;
        Localisation::Unload();  // read again from the shipped files
    }
    ~ShippedScene() override {
        engine::Time::SetTimeScale(1);
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
        engine::Prefs::SetStore(nullptr);
        engine::Device::Reset();
        GlobalValue::levelPlaying = -1;
        GlobalValue::isSound = GlobalValue::isMusic = true;
    }

    bool LoadProject() {
        if (!engine::LoadProject(world, kAssets / "scenes.json")) return false;
        engine::Resources::SetRoot(kAssets / "resources");
        world.GetSystem<engine::AudioSystem>().SetOutput(engine::AudioOutput::Offline);
        return true;
    }

    /// The main menu first, so its lasting objects exist, then `level` in the gameplay scene;
    /// level -1 starts the gameplay scene on its own (the practice map).
    bool StartLevel(int level) {
        if (!LoadProject()) return false;
        if (level < 0) return world.Scenes().LoadNow("Playing");
        if (!world.Scenes().LoadNow("MainMenu")) return false;
        world.Step(engine::kHeadlessFrameTime);
        GlobalValue::levelPlaying = level;
        return world.Scenes().LoadNow("Playing");
    }

    /// Lines of the input script format ("FRAME down Right"), frames counted from the next one.
    void Script(const std::string& lines) {
        std::string error;
        std::optional<harness::InputScript> script = harness::ParseInputScript(lines, "test script", error);
        ASSERT_TRUE(script) << error;
        player_.emplace(*script);
        frame_ = 0;
    }

    /// Runs `frames` frames; `each` sees the world after every one, with its script frame.
    void Run(int frames, const std::function<void(int frame)>& each = {}) {
        for (int i = 0; i < frames; ++i, ++frame_) {
            if (player_) player_->Apply(world, frame_);
            world.Step(engine::kHeadlessFrameTime);
            if (each) each(frame_);
        }
    }

    /// Runs frames until `done` holds, at most `seconds`; false when it never held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }

    /// Runs frames until the scene `name` is the active one, at most `seconds`.
    bool InScene(const std::string& name, float seconds = 10) {
        return RunUntil([&] { return world.Scenes().ActiveName() == name; }, seconds);
    }

    engine::World world;

private:
    std::optional<harness::ScriptPlayer> player_;
    int frame_ = 0;
};

}  // namespace shipped_scene
