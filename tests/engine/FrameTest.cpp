// The frame: fixed steps, the clock, pausing, execution order and application pause.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Time.h"
#include "engine/World.h"

namespace {

class StepCounter : public engine::Behaviour {
public:
    int fixedSteps = 0;
    int updates = 0;
    // Starts at a value that no frame produces, so reading 0 later proves that Update stored it.
    float lastDelta = -1;
    std::vector<bool> pauses;

protected:
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override {
        ++updates;
        lastDelta = engine::Time::DeltaTime();
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// One run of equal frames. `name` becomes part of the test's name, so it must be unique and made
// of letters and digits.
struct StepCase {
    const char* name;
    float frameTime;
    int frames;
    float timeScale;
    int expectedSteps;
};

class FixedSteps : public testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, CountMatchesGameTime) {
    const StepCase& c = GetParam();
    engine::World world;
    world.GetClock().timeScale = c.timeScale;
    auto* counter = world.CreateObject()->AddComponent<StepCounter>();
    world.Step(0);  // starts the counter; FixedUpdate only reaches started components
    for (int i = 0; i < c.frames; ++i) world.Step(c.frameTime);
    EXPECT_EQ(counter->fixedSteps, c.expectedSteps);
}

// Sixty frames of 1/60 s are 1 s of game time and give 50 steps, so one step is 0.02 s. The time
// scale is applied first: at 0.5 the same frames hold 0.5 s, which gives 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    testing::Values(StepCase{"SixtyFramesMakeFiftySteps", 1 / 60.0f, 60, 1, 50},
                    StepCase{"PausedMakesNone", 1 / 60.0f, 60, 0, 0},
                    StepCase{"HalfSpeed", 1 / 60.0f, 60, 0.5f, 25},
                    // A 2 s stall is clamped to 0.1 s: five steps, no backlog afterwards.
                    StepCase{"LongFrameIsClamped", 2.0f, 1, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The first step runs at normal speed and the second with a scale of 0. Update still runs, which
// makes two calls, but with a delta of 0 and game time standing still. Only the unscaled delta
// goes on showing real frame time.
TEST(Frame, UpdatesGoOnWhilePausedWithZeroFrameTime) {
    engine::World world;
    auto* counter = world.CreateObject()->AddComponent<StepCounter>();
    world.Step(1 / 60.0f);
    engine::Time::SetTimeScale(0);
    float time = world.GetClock().time;
    world.Step(1 / 60.0f);
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(counter->lastDelta, 0.0f);
    EXPECT_EQ(world.GetClock().time, time);
    EXPECT_GT(world.GetClock().unscaledDeltaTime, 0.0f);
}

TEST(Frame, ClassExecutionOrderDecidesWithinAPhase) {
    // Static because the member functions of a local struct cannot use the enclosing function's
    // automatic variables. It therefore keeps its text when the test is repeated in one process,
    // which is why it is cleared below.
    static std::string order;
    struct Early : engine::Behaviour {
        void Update() override { order += "early;"; }
    };
    struct Late : engine::Behaviour {
        void Update() override { order += "late;"; }
    };
    // The order belongs to the class and not to a component, and must be changed through the
    // reference. Late keeps its default and is created first, so creation order alone would give
    // "late;early;".
    engine::ClassInfo& early = engine::Registry::Of(typeid(Early), "Early");
    early.executionOrder = -10;
    order.clear();
    engine::World world;
    world.CreateObject()->AddComponent<Late>();
    world.CreateObject()->AddComponent<Early>();
    world.Step(1 / 60.0f);
    EXPECT_EQ(order, "early;late;");
}

// No frame is stepped, so the notice also reaches a component whose Start has not run yet. The
// disabled one gets neither the pause nor the resume.
TEST(Frame, ApplicationPauseReachesActiveEnabledComponents) {
    engine::World world;
    auto* active = world.CreateObject()->AddComponent<StepCounter>();
    auto* disabled = world.CreateObject()->AddComponent<StepCounter>();
    disabled->SetEnabled(false);
    world.NotifyApplicationPause(true);
    world.NotifyApplicationPause(false);
    EXPECT_EQ(active->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(disabled->pauses.empty());
}

}  // namespace
