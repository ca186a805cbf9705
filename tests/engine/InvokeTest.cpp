// Timed calls by method name: delays, repeats, cancelling, and what survives deactivation.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/World.h"
#include "support/LogCapture.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

class Pinger : public engine::Behaviour {
public:
    std::vector<std::uint64_t> frames;  // frame of each call
    void Ping() { frames.push_back(engine::Time::FrameCount()); }
    // Cancels its own repetition while the call is still running, which the timed-call pass has to
    // cope with.
    void PingAndCancel() {
        Ping();
        CancelInvoke("PingAndCancel");
    }
};

// Registers the methods under the names that Invoke, InvokeRepeating and CancelInvoke take as
// strings.
ENGINE_CLASS(Pinger, engine::Behaviour) {
    METHOD(Ping);
    METHOD(PingAndCancel);
}

// What happens to the component, its object or the clock after the call has been scheduled and
// before frame 1.
enum class Setting { Active, Inactive, Disabled, Destroyed, Paused };

struct InvokeCase {
    const char* name;
    float delay;
    float period;  // < 0: once
    Setting setting;
    std::vector<std::uint64_t> expectedFrames;  // over frames 1..12
};

class InvokeTable : public testing::TestWithParam<InvokeCase> {};

// The change from `setting` is made after scheduling, so the table shows what a call already
// waiting lives through, not whether one can be scheduled in that state.
TEST_P(InvokeTable, CallsLandOnTheExpectedFrames) {
    const InvokeCase& c = GetParam();
    engine::World world;
    engine::Object* o = world.CreateObject();
    auto* p = o->AddComponent<Pinger>();
    engine::Ref<Pinger> ref = p;
    // Scheduled before frame 1: game time is 0 until frame 1 advances it by 1/60.
    if (c.period < 0)
        p->Invoke("Ping", c.delay);
    else
        p->InvokeRepeating("Ping", c.delay, c.period);
    switch (c.setting) {
        case Setting::Inactive: o->SetActive(false); break;
        case Setting::Disabled: p->SetEnabled(false); break;
        case Setting::Destroyed: world.Destroy(o); break;
        case Setting::Paused: world.GetClock().timeScale = 0; break;
        case Setting::Active: break;
    }
    std::vector<std::uint64_t> frames;
    for (int i = 0; i < 12; ++i) {
        world.Step(kFrame);
        // `ref` turns null once the component is destroyed, whereas `p` would dangle. The copy
        // keeps the last frames seen while it was alive.
        if (ref) frames = ref->frames;
    }
    EXPECT_EQ(frames, c.expectedFrames);
}

// The paused rows differ because game time stays at 0: a delay of 0 is already due and runs in
// frame 1, while 0.1 s is never reached. Inactive and disabled components still get their calls;
// destruction is what ends them.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvokeTable,
    testing::Values(
        // Delay 0 runs on the next timed-call pass, which is frame 1's.
        InvokeCase{"ZeroDelay", 0, -1, Setting::Active, {1}},
        // 0.1 s falls due once game time reaches 0.1, at frame 6.
        InvokeCase{"TenthOfASecond", 0.1f, -1, Setting::Active, {6}},
        InvokeCase{"RepeatEveryFrame", 0, 0, Setting::Active, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        // Due at 0, 0.1 and 0.2 s of game time.
        InvokeCase{"RepeatEveryTenth", 0, 0.1f, Setting::Active, {1, 6, 12}},
        InvokeCase{"SurvivesDeactivation", 0.1f, -1, Setting::Inactive, {6}},
        InvokeCase{"SurvivesDisabling", 0.1f, -1, Setting::Disabled, {6}},
        InvokeCase{"EndsWithDestruction", 0.1f, -1, Setting::Destroyed, {}},
        InvokeCase{"ZeroDelayStillRunsWhilePaused", 0, -1, Setting::Paused, {1}},
        InvokeCase{"FrozenWhilePaused", 0.1f, -1, Setting::Paused, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Even with no delay the call waits for the next step, so code after Invoke can rely on the method
// not having run yet.
TEST(Invoke, ZeroDelayNeverRunsInsideTheCall) {
    engine::World world;
    auto* p = world.CreateObject()->AddComponent<Pinger>();
    p->Invoke("Ping", 0);
    EXPECT_TRUE(p->frames.empty());
    world.Step(kFrame);
    EXPECT_EQ(p->frames.size(), 1u);
}

// With a period of 0.01 s, a step of 0.1 s makes about ten calls due, yet one is made. The second
// step again adds just one, so missed calls are not made up later.
TEST(Invoke, RepeatingCallsCatchUpAtMostOnceAFrame) {
    engine::World world;
    auto* p = world.CreateObject()->AddComponent<Pinger>();
    p->InvokeRepeating("Ping", 0, 0.01f);
    world.Step(0.1f);  // ten periods in one frame
    EXPECT_EQ(p->frames.size(), 1u);
    world.Step(0.1f);
    EXPECT_EQ(p->frames.size(), 2u);
}

// In frame 1 both methods record a 1, then PingAndCancel drops itself by name and leaves Ping
// running. Frame 2 adds the 2. CancelInvoke without a name then clears what is left, so frame 3
// adds nothing here, while the other component reaches three calls.
TEST(Invoke, CancelByNameAndCancelAll) {
    engine::World world;
    auto* p = world.CreateObject()->AddComponent<Pinger>();
    auto* other = world.CreateObject()->AddComponent<Pinger>();
    p->InvokeRepeating("PingAndCancel", 0, 0);  // cancels itself from inside its call
    p->InvokeRepeating("Ping", 0, 0);
    other->InvokeRepeating("Ping", 0, 0);
    world.Step(kFrame);
    world.Step(kFrame);
    p->CancelInvoke();
    world.Step(kFrame);
    EXPECT_EQ(p->frames, (std::vector<std::uint64_t>{1, 1, 2}));  // PingAndCancel once, Ping twice
    EXPECT_EQ(other->frames.size(), 3u);  // another component's calls are untouched
}

// The capture is set up before the Invoke and read after a step, so the test accepts the error at
// either moment. The message must name class and method together.
TEST(Invoke, UnknownMethodIsAnError) {
    testing_support::LogCapture log;
    engine::World world;
    world.CreateObject("holder")->AddComponent<Pinger>()->Invoke("Nope", 0);
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pinger.Nope"));
}

// Five frames are about 0.083 s, short of the 0.1 s delay, and eight are about 0.133 s, past it.
// The margin on both sides keeps float rounding out of the result. Turning the object off does not
// stop the countdown.
TEST(Invoke, DelayedDestructionHitsInactiveObjects) {
    engine::World world;
    engine::Object* o = world.CreateObject();
    engine::Ref<engine::Object> ref = o;
    world.Destroy(o, 0.1f);
    o->SetActive(false);
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    EXPECT_FALSE(ref);
}

}  // namespace
