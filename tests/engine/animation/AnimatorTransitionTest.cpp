// State machine transitions: each condition kind, any-state, exit time and trigger consumption.
#include "AnimatorRig.h"

namespace {

using animator_test::AnimatorRig;
using engine::Animator;

// The condition is JSON text placed inside the "when" array, so it may hold several conditions
// separated by commas. The setter runs once, before the only frame. The name becomes part of the
// test's name, so it has to be unique and free of spaces and punctuation.
struct ConditionCase {
    const char* name;
    const char* condition;
    std::function<void(Animator&)> set;
    bool switches;
};

class AnimatorConditions : public AnimatorRig, public testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, SwitchOnlyWhenTheConditionHolds) {
    // The first literal ends with an open bracket that the second one closes, with the text of the
    // case in between. The parameters are declared without values, so a case that sets nothing
    // tests the starting values: 0, false and an unset trigger.
    Use(R"({
        "parameters": {"f": "float", "i": "int", "b": "bool", "t": "trigger"},
        "states": [{"name": "Idle", "transitions": [{"to": "Next", "when": [)" + std::string(GetParam().condition) + R"(]}]},
                   {"name": "Next"}]
    })");
    GetParam().set(*animator);
    // One frame has to be enough: a condition that holds switches in the first frame after it was
    // set. "Next" has no way out, so the result stays readable.
    Frames(1);
    EXPECT_EQ(StateName(), GetParam().switches ? "Next" : "Idle");
}

// For cases decided by the starting value of a parameter, such as an int of 0 that fails "!= 0" or
// an unset bool that meets a condition on false.
void Nothing(Animator&) {}

// Comparisons are strict: 0.5 is not greater than 0.5, and 1 is not less than 1. Several
// conditions must hold together: with "b" set but "f" still at 0, the test for f above 1 keeps the
// state in "Idle".
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimatorConditions,
    testing::Values(
        ConditionCase{"FloatGreaterAbove", R"(["f", ">", 0.5])", [](Animator& a) { a.SetFloat("f", 0.6f); }, true},
        ConditionCase{"FloatGreaterAtThreshold", R"(["f", ">", 0.5])", [](Animator& a) { a.SetFloat("f", 0.5f); }, false},
        ConditionCase{"FloatLessBelow", R"(["f", "<", -1])", [](Animator& a) { a.SetFloat("f", -2); }, true},
        ConditionCase{"FloatLessAbove", R"(["f", "<", -1])", Nothing, false},
        ConditionCase{"IntEquals", R"(["i", "==", 2])", [](Animator& a) { a.SetInteger("i", 2); }, true},
        ConditionCase{"IntEqualsOther", R"(["i", "==", 2])", [](Animator& a) { a.SetInteger("i", 3); }, false},
        ConditionCase{"IntNotEqual", R"(["i", "!=", 0])", [](Animator& a) { a.SetInteger("i", -1); }, true},
        ConditionCase{"IntNotEqualSame", R"(["i", "!=", 0])", Nothing, false},
        ConditionCase{"IntGreater", R"(["i", ">", 1])", [](Animator& a) { a.SetInteger("i", 2); }, true},
        ConditionCase{"IntLess", R"(["i", "<", 1])", [](Animator& a) { a.SetInteger("i", 1); }, false},
        ConditionCase{"BoolTrue", R"("b")", [](Animator& a) { a.SetBool("b", true); }, true},
        ConditionCase{"BoolTrueUnset", R"("b")", Nothing, false},
        ConditionCase{"BoolFalse", R"(["b", false])", Nothing, true},
        ConditionCase{"BoolFalseSet", R"(["b", false])", [](Animator& a) { a.SetBool("b", true); }, false},
        ConditionCase{"Trigger", R"("t")", [](Animator& a) { a.SetTrigger("t"); }, true},
        ConditionCase{"TriggerReset", R"("t")", [](Animator& a) { a.SetTrigger("t"); a.ResetTrigger("t"); }, false},
        ConditionCase{"AllConditionsNeeded", R"("b", ["f", ">", 1])", [](Animator& a) { a.SetBool("b", true); }, false},
        ConditionCase{"AllConditionsMet", R"("b", ["f", ">", 1])",
                      [](Animator& a) { a.SetBool("b", true); a.SetFloat("f", 2); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorRig, AnyStateTriggerLeavesEveryStateAndIsConsumed) {
    Use(R"({
        "parameters": {"hurt": "trigger", "run": "bool"},
        "states": [{"name": "Idle", "transitions": [{"to": "Run", "when": ["run"]}]},
                   {"name": "Run"},
                   {"name": "Hurt", "clip": {"length": 0.5}, "transitions": [{"to": "Idle", "exitTime": 1}]}],
        "anyState": [{"to": "Hurt", "when": ["hurt"]}]
    })");
    for (const char* from : {"Idle", "Run"}) {
        // Also brings the second round back out of "Hurt", where the first one ended.
        animator->Play(from);
        animator->SetTrigger("hurt");
        Frames(1);
        EXPECT_EQ(StateName(), "Hurt") << "from " << from;
        EXPECT_FALSE(animator->GetBool("hurt")) << "the trigger is used up";
    }
    // The clip lasts 30 frames and part of it was played in the frame of the switch, so 31 more
    // lead past exit time 1 with a little to spare. "run" was not set, so "Idle" is not left
    // again.
    Frames(31);  // the half-second clip has ended
    EXPECT_EQ(StateName(), "Idle");
}

TEST_F(AnimatorRig, AnyStateDoesNotRestartItsOwnStateUnlessAllowed) {
    Use(R"({
        "parameters": {"dead": "bool", "hit": "trigger"},
        "states": [{"name": "Idle"}, {"name": "Dead"}, {"name": "Hit"}],
        "anyState": [{"to": "Dead", "when": ["dead"]}, {"to": "Hit", "when": ["hit"], "toSelf": true}]
    })");
    animator->SetBool("dead", true);
    // The condition for "Dead" holds in each of these frames. If the state could enter itself, it
    // would start over every time and its time would stay near 1/60.
    Frames(10);
    EXPECT_EQ(StateName(), "Dead");
    EXPECT_GT(animator->NormalisedTime(), 9.0f / 60) << "the bool holds, yet the state keeps playing";

    // While this bool is set, its any-state transition would pull the animator out of "Hit" again.
    animator->SetBool("dead", false);
    animator->SetTrigger("hit");
    Frames(10);
    // The first trigger came from "Dead"; this one is set while "Hit" itself has been playing for
    // ten frames. Without a restart the time would go on to about 11/60 instead of 1/60.
    animator->SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(StateName(), "Hit");
    EXPECT_NEAR(animator->NormalisedTime(), 1.0f / 60, 1e-4f) << "restarted by its own trigger";
}

// The transition is a whole JSON object, put into the list of state A. Both counts are in frames,
// with 60 frames to one loop of the clip.
struct ExitCase {
    const char* name;
    const char* transition;
    int framesBeforeBool;  // -1: the bool stays clear
    int framesToSwitch;    // frames of 1/60 s until the switch has happened; 0: never within 200
};

class AnimatorExitTime : public AnimatorRig, public testing::WithParamInterface<ExitCase> {};

// A one-second looping state, so normalised time advances 1/60 per frame.
TEST_P(AnimatorExitTime, SwitchesAtTheExitPoint) {
    Use(R"({
        "parameters": {"go": "bool"},
        "states": [{"name": "A", "clip": {"length": 1, "loop": true}, "transitions": [)" +
        std::string(GetParam().transition) + R"(]}, {"name": "B"}]
    })");
    const ExitCase& c = GetParam();
    // 0 stands for "not switched yet" and ends the loop once replaced. If it is still there after
    // 200 frames it matches the 0 that a case uses for never.
    int switchedAt = 0;
    for (int frame = 1; frame <= 200 && !switchedAt; ++frame) {
        // Sets the bool just before the frame that follows the given count: 40 sets it ahead of
        // frame 41. With -1 the sum is 0, which the loop, starting at 1, does not reach.
        if (frame == c.framesBeforeBool + 1) animator->SetBool("go", true);
        Frames(1);
        if (StateName() == "B") switchedAt = frame;
    }
    // Never must be exact. A switch may be one frame off, since a sum of many steps of 1/60 can
    // land just beside the exit point.
    if (c.framesToSwitch == 0) EXPECT_EQ(switchedAt, 0);
    else EXPECT_NEAR(switchedAt, c.framesToSwitch, 1) << "frame of the switch";
}

// Exit time times 60 gives the frame: 0.5 is frame 30 and 1.5 is frame 90. In
// LateConditionWaitsALoop the bool comes at 40/60, about 0.67, after 0.5 has gone by, so the next
// chance is 1.5, frame 90. In LateConditionPastOne it comes at about 1.67, past an exit time of 1,
// so the switch follows at once in frame 101.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorExitTime,
    testing::Values(
        ExitCase{"NoConditions", R"({"to": "B", "exitTime": 0.5})", -1, 30},
        ExitCase{"PastOneOnce", R"({"to": "B", "exitTime": 1.5})", -1, 90},
        ExitCase{"ConditionAtThePoint", R"({"to": "B", "exitTime": 0.5, "when": ["go"]})", 10, 30},
        // Below 1 the point comes round each loop: a late condition waits for the next one.
        ExitCase{"LateConditionWaitsALoop", R"({"to": "B", "exitTime": 0.5, "when": ["go"]})", 40, 90},
        // From 1 on, the point once passed stays due.
        ExitCase{"LateConditionPastOne", R"({"to": "B", "exitTime": 1, "when": ["go"]})", 100, 101},
        ExitCase{"ConditionNeverMet", R"({"to": "B", "exitTime": 0.5, "when": ["go"]})", -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A and B lead to each other on the same trigger. It has to be cleared when the first transition
// is taken, before the one in B is tested, or a single SetTrigger could send the state back and
// forth.
TEST_F(AnimatorRig, TriggerIsConsumedByOneTransitionOnly) {
    Use(R"({
        "parameters": {"t": "trigger"},
        "states": [{"name": "A", "transitions": [{"to": "B", "when": ["t"]}]},
                   {"name": "B", "transitions": [{"to": "A", "when": ["t"]}]}]
    })");
    animator->SetTrigger("t");
    Frames(3);
    EXPECT_EQ(StateName(), "B") << "one trigger, one switch: it did not lead straight back";
}

TEST_F(AnimatorRig, TriggerNoTransitionUsesStaysSet) {
    Use(R"({
        "parameters": {"t": "trigger", "go": "bool"},
        "states": [{"name": "A", "transitions": [{"to": "B", "when": ["go"]}]},
                   {"name": "B", "transitions": [{"to": "C", "when": ["t"]}]},
                   {"name": "C"}]
    })");
    animator->SetTrigger("t");
    // A has no transition that tests "t", so these frames leave it set, unlike a trigger that a
    // transition has used.
    Frames(20);
    EXPECT_EQ(StateName(), "A");
    EXPECT_TRUE(animator->GetBool("t"));
    animator->SetBool("go", true);
    // A single frame goes through two transitions, A to B on the bool and B to C on the waiting
    // trigger, so a state can be passed through without being the current one at the end of any
    // frame.
    Frames(1);
    EXPECT_EQ(StateName(), "C") << "the waiting trigger is used as soon as a transition tests it";
    EXPECT_FALSE(animator->GetBool("t"));
}

// Checks the order within a frame: the recorder's Update sets the trigger, then the animator tests
// its transitions, then the new state takes the step of that frame.
TEST_F(AnimatorRig, ParametersSetInUpdateApplyInTheSameFrame) {
    Use(R"({"parameters": {"t": "trigger"},
            "states": [{"name": "A", "transitions": [{"to": "B", "when": ["t"]}]}, {"name": "B"}]})");
    // Lets A play for a frame before the callback exists, so the switch is caused by the trigger
    // set in the next Update.
    Frames(1);
    recorder->everyUpdate = [this] { animator->SetTrigger("t"); };
    Frames(1);
    EXPECT_EQ(StateName(), "B");
    // B stands at one step and not at 0, so the frame of a switch is not lost to the new state.
    // Time carried over from A would give about 2/60.
    EXPECT_NEAR(animator->NormalisedTime(), 1.0f / 60, 1e-4f) << "B already played this frame";
}

}  // namespace
