// Playing clips: events crossed in long frames, clip lengths, Play by name, disabling, pausing
// and the warnings for unknown names.
#include "AnimatorRig.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace {

using animator_test::AnimatorRig;
using testing::ElementsAre;

// "Once" plays a one-second clip one time; "Loop" repeats one; "Other" has no events.
constexpr const char* kEventController = R"({
    "parameters": {"t": "trigger"},
    "states": [
        {"name": "Once", "clip": {"name": "Swing", "length": 1, "events": [
            {"time": 0.6, "method": "Sound", "int": 2},
            {"time": 0, "method": "Say", "string": "start"},
            {"time": 0.3, "method": "Hit"},
            {"frame": 54, "method": "Say", "string": "late"}]}},
        {"name": "Loop", "clip": {"name": "Spin", "length": 1, "loop": true, "events": [
            {"time": 0.2, "method": "Hit"}, {"time": 0.9, "method": "Sound", "int": 9}]}},
        {"name": "Stopper", "clip": {"length": 1, "events": [
            {"time": 0.1, "method": "StopHere"}, {"time": 0.2, "method": "Hit"}]}},
        {"name": "Other", "clip": {"name": "Rest", "length": 0.25}}
    ]
})";

// "Once" is the first state listed, so it is the one that runs when a test calls no Play. A test
// that needs other states calls Use again with its own controller.
class AnimatorEvents : public AnimatorRig {
protected:
    void SetUp() override { Use(kEventController); }
};

// The controller lists the events out of order (0.6, 0, 0.3, then frame 54), so the expected list
// depends on sorting by time and not on the order in the file. The event at 0 counts as crossed by
// the very first frame.
TEST_F(AnimatorEvents, EveryEventCrossedInOneLongFrameFiresInTimeOrder) {
    animator->speed = 10;  // one 0.1 s frame covers the whole second
    Frames(1, 0.1f);
    EXPECT_THAT(recorder->calls, ElementsAre("Say start", "Hit", "Sound2", "Say late"));
    // Five more frames at this speed add five clip lengths, enough for any wrapped or repeated
    // event to be recorded.
    Frames(5, 0.1f);
    EXPECT_EQ(recorder->calls.size(), 4u) << "a clip that does not loop fires its events once";
}

// The same second in sixty small steps gives the same list as one long step: an event that falls
// on the border of two frames is neither lost nor fired twice.
TEST_F(AnimatorEvents, EventsFireOncePerFrameWalkedOver) {
    Frames(60);
    EXPECT_THAT(recorder->calls, ElementsAre("Say start", "Hit", "Sound2", "Say late"));
}

TEST_F(AnimatorEvents, LoopingClipWrapsAroundWithinAFrame) {
    // Starting at 0.8 leaves the event at 0.2 behind, so the first one due is at 0.9.
    animator->Play("Loop", 0.8f);
    animator->speed = 10;
    Frames(1, 0.05f);  // 0.8 -> 1.3: past 0.9, round the end, past 0.2
    EXPECT_THAT(recorder->calls, ElementsAre("Sound9", "Hit"));
    animator->speed = 20;
    // The step passes 1.9, 2.2, 2.9 and 3.2, two events per loop. The recorder is not cleared in
    // between, so the list begins with the pair from the first frame.
    Frames(1, 0.1f);  // 1.3 -> 3.3: two more loops
    EXPECT_THAT(recorder->calls, ElementsAre("Sound9", "Hit", "Sound9", "Hit", "Sound9", "Hit"));
}

TEST_F(AnimatorEvents, HandlerThatSwitchesStateEndsTheFramesEvents) {
    // Played before any frame has run, so "Say start" of the state "Once" is not recorded. At
    // speed 10 the next frame crosses both 0.1 and 0.2. The handler at 0.1 calls Play("Other")
    // from inside the event, and the "Hit" at 0.2 belongs to a state already left.
    animator->Play("Stopper");
    animator->speed = 10;
    Frames(1, 0.1f);
    EXPECT_THAT(recorder->calls, ElementsAre("StopHere"));
    EXPECT_EQ(StateName(), "Other");
}

TEST_F(AnimatorEvents, NoEventsWhileDisabledOrPaused) {
    animator->SetEnabled(false);
    Frames(60);
    // The clock stops before the animator is enabled again, so no frame runs with both active.
    // Otherwise the event at time 0 would fire at once.
    world.GetClock().timeScale = 0;
    animator->SetEnabled(true);
    Frames(60);
    EXPECT_TRUE(recorder->calls.empty());
}

// Lookup goes by the name of the clip, not of the state: "Swing" belongs to "Once". It also finds
// clips of states that are not playing, such as "Rest", and answers nullopt for an unknown name.
TEST_F(AnimatorEvents, ClipLengthsByName) {
    EXPECT_EQ(animator->ClipLength("Swing"), 1.0f);
    EXPECT_EQ(animator->ClipLength("Rest"), 0.25f);
    EXPECT_EQ(animator->ClipLength("Missing"), std::nullopt);
    ASSERT_TRUE(animator->CurrentClip());
    EXPECT_EQ(animator->CurrentClip()->name, "Swing");

    // An animator that was given no controller answers the same way as for an unknown clip.
    auto* bare = world.CreateObject("Bare")->AddComponent<engine::Animator>();
    EXPECT_FALSE(bare->IsInitialised());
    EXPECT_EQ(bare->ClipLength("Swing"), std::nullopt);
}

TEST_F(AnimatorEvents, PlayByNameStartsAtTheGivenTime) {
    // Moves "Once" away from its start, so time carried over from the old state would show in the
    // 0.5 checked below.
    Frames(10);
    animator->Play("Other", 0.5f);
    EXPECT_EQ(StateName(), "Other");
    EXPECT_FLOAT_EQ(animator->NormalisedTime(), 0.5f);
    Frames(3);  // three frames are 0.2 of a quarter-second clip
    EXPECT_NEAR(animator->NormalisedTime(), 0.5f + 3 * (1.0f / 60) / 0.25f, 1e-4f);
}

// Twelve frames reach about 0.2. The thirty frames spent disabled are not made up for: the next
// enabled frame adds a single 1/60.
TEST_F(AnimatorEvents, DisablingFreezesAndEnablingResumes) {
    Frames(12);
    const float at = animator->NormalisedTime();
    animator->SetEnabled(false);
    Frames(30);
    EXPECT_EQ(animator->NormalisedTime(), at);
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(animator->NormalisedTime(), at + 1.0f / 60, 1e-4f) << "resumed where it stopped";
}

// Unlike disabling the component, this resets the state, the time and the parameters. Each is
// first moved off its starting value, so that all three checks can fail.
TEST_F(AnimatorEvents, DeactivatingTheObjectStartsItOver) {
    animator->Play("Loop", 0.5f);
    animator->SetTrigger("t");
    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_EQ(StateName(), "Once");
    EXPECT_EQ(animator->NormalisedTime(), 0.0f);
    EXPECT_FALSE(animator->GetBool("t"));
}

TEST_F(AnimatorEvents, TimeScaleZeroFreezesTimeTransitionsAndTriggers) {
    Use(R"({"parameters": {"t": "trigger"},
            "states": [{"name": "A", "transitions": [{"to": "B", "when": ["t"]}]}, {"name": "B"}]})");
    Frames(6);
    const float at = animator->NormalisedTime();
    world.GetClock().timeScale = 0;
    // The transition to B is ready from here on, but neither taken nor is its trigger used up
    // while no time passes. The first frame after the clock restarts takes it.
    animator->SetTrigger("t");
    Frames(30);
    EXPECT_EQ(StateName(), "A");
    EXPECT_EQ(animator->NormalisedTime(), at);
    EXPECT_TRUE(animator->GetBool("t"));
    world.GetClock().timeScale = 1;
    Frames(1);
    EXPECT_EQ(StateName(), "B");
}

// Six frames are 0.1 s, a tenth of the one-second clip, although the scaled clock stands still.
TEST_F(AnimatorEvents, UnscaledAnimatorsPlayWhilePaused) {
    animator->unscaledTime = true;
    world.GetClock().timeScale = 0;
    Frames(6);
    EXPECT_NEAR(animator->NormalisedTime(), 6.0f / 60, 1e-4f);
}

TEST_F(AnimatorEvents, UnknownNamesAreWarnedOnceAndIgnored) {
    testing_support::LogCapture log;
    animator->SetBool("nope", true);
    animator->SetFloat("nope", 1);
    EXPECT_FALSE(animator->GetBool("nope"));
    animator->Play("Nowhere");
    animator->Play("Nowhere");
    animator->SetFloat("t", 2);  // a trigger, not a float
    animator->SetFloat("t", 3);
    EXPECT_EQ(StateName(), "Once");
    // Seven bad calls give three warnings: one for "nope", shared by the setters and the getter,
    // one for the state "Nowhere" and one for the wrong type of "t".
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'test.json' on 'Hero': no parameter is named 'nope'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no state is named 'Nowhere'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'t' is a trigger, not a float"));
}

}  // namespace
