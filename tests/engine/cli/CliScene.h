// A small scene for command-line runs: a walking, jumping test object and a button to click.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "harness/Session.h"
#include "engine/World.h"

namespace cli_test {

/// Walks with the arrows, jumps with Space (3 units in 0.4 s), jitters by the shared random
/// generator, counts clicks, and notes the pad's A button.
class CliWalker : public engine::Behaviour {
public:
    float speed = 4;
    float jumpHeight = 3;
    float timeToApex = 0.4f;
    float verticalSpeed = 0;
    float jitter = 0;
    int clicks = 0;
    bool padA = false;
    bool grounded = true;

    void Clicked() { ++clicks; }

protected:
    void Update() override;
};

/// A world holding "Hero" (a CliWalker) and the button "Canvas/Panel/Ok" at (100..300, 100..200).
class CliRun : public testing::Test {
protected:
    CliRun() {
        engine::Device::Reset();
        engine::Prefs::SetStore(nullptr);
    }
    ~CliRun() override { engine::Device::Reset(); }

    static void BuildScene(engine::World& world);

    /// Runs a fresh scene headless with these options; returns the trace, or the error of a
    /// refused run prefixed by "error: ".
    static std::string Run(harness::LaunchOptions options) {
        options.headless = true;
        engine::Random::Seed(options.seed);
        engine::World world;
        BuildScene(world);
        std::ostringstream out;
        std::string error;
        auto session = harness::Session::Prepare(world, options, out, error);
        if (!session) return "error: " + error;
        session->Run();
        return out.str();
    }
};

}  // namespace cli_test
