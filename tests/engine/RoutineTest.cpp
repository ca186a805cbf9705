// Routines: each kind of wait, stopping one or all, and what deactivation and disabling do.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/World.h"
#include "support/LogCapture.h"
#include "support/SceneTest.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

// Records the frame at which each step of its routines ran.
class Stepper : public engine::Behaviour {
public:
    // Steps in the order they ran, each as "what@frame"; tests compare the whole list, so an extra
    // or missing step fails too.
    std::vector<std::string> log;
    // Read by UntilFlag and WhileFlag through `this` at each poll, so a test can change it after
    // the routine has started.
    bool flag = false;

    // Stamps the step with the current frame: "next" run in frame 1 becomes "next@1".
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(engine::Time::FrameCount())); }

    engine::Routine Seconds(float s) {
        Mark("begin");
        co_await engine::Wait(s);
        Mark("end");
    }
    engine::Routine Frames() {
        Mark("begin");
        co_await engine::NextFrame();
        Mark("next");
        co_await engine::NextFrame();
        Mark("end");
    }
    engine::Routine EndOfFrameWait() {
        Mark("begin");
        co_await engine::EndOfFrame();
        Mark("end");
    }
    engine::Routine UntilFlag() {
        co_await engine::Until([this] { return flag; });
        Mark("until");
    }
    engine::Routine WhileFlag() {
        co_await engine::While([this] { return flag; });
        Mark("while");
    }
    engine::Routine Nested() {
        Mark("outer");
        // The inner routine is awaited directly, without StartRoutine, and its steps go into the
        // same log.
        co_await Seconds(0);
        Mark("outerEnd");
    }
    // The co_return is what makes this a coroutine, as it awaits nothing.
    engine::Routine NoWait() {
        Mark("all");
        co_return;
    }
    engine::Routine StopsItself() {
        Mark("begin");
        // Stops the very routine that is running. The code up to the next wait still runs, but
        // nothing resumes it after that.
        StopAllRoutines();
        co_await engine::NextFrame();
        Mark("never");
    }

protected:
    // Records Update too, so tests can see end-of-frame waits land after the frame's updates.
    void Update() override {
        // Off by default, so the logs of the other tests hold routine steps alone.
        if (recordUpdates) Mark("update");
    }

public:
    bool recordUpdates = false;
};

// Gives each test one object with one Stepper, built before the test body and before any frame has
// run, so routines started at once log frame 0.
struct Fixture : testing_support::SceneTest {
    engine::Object* object = world.CreateObject("holder");
    Stepper* stepper = object->AddComponent<Stepper>();
};

using Routines = Fixture;

TEST_F(Routines, RunSynchronouslyToTheFirstWait) {
    stepper->StartRoutine(stepper->NoWait());
    // No frame is stepped, so the entry can only come from inside StartRoutine.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"all@0"}));
}

TEST_F(Routines, FrameWaitsResumeOnLaterFrames) {
    stepper->StartRoutine(stepper->Frames());
    Frames(3);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin@0", "next@1", "end@2"}));
}

TEST_F(Routines, SecondsWaitCountsGameTime) {
    stepper->StartRoutine(stepper->Seconds(0.1f));
    Frames(8);
    // With frames of 1/60 s, five frames make 0.083 s and six make 0.1 s, so the wait ends in
    // frame 6.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin@0", "end@6"}));
}

TEST_F(Routines, ZeroSecondsStillWaitsAFrame) {
    // Starting from frame 1 makes the cost of the zero wait plain: it begins in 1 and ends in 2,
    // not within the same frame.
    Frames(1);
    stepper->StartRoutine(stepper->Seconds(0));
    Frames(1);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin@1", "end@2"}));
}

TEST_F(Routines, SecondsFreezeAtTimeScaleZeroButFrameWaitsGoOn) {
    world.GetClock().timeScale = 0;
    stepper->StartRoutine(stepper->Seconds(0.01f));
    stepper->StartRoutine(stepper->Frames());
    Frames(10);
    // One "begin@0" belongs to each routine. No "end" of the seconds wait appears in ten frames
    // because no game time passes, while the frame waits finish in frame 2.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin@0", "begin@0", "next@1", "end@2"}));
}

TEST_F(Routines, EndOfFrameComesAfterTheFramesUpdates) {
    Frames(1);
    // Switched on after frame 1, so only the update of frame 2 is logged, and it must come before
    // the end-of-frame step.
    stepper->recordUpdates = true;
    // Started from Update-time code would be the same: here it starts between frames.
    stepper->StartRoutine(stepper->EndOfFrameWait());
    Frames(1);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin@1", "update@2", "end@2"}));
}

TEST_F(Routines, UntilAndWhilePollOncePerFrame) {
    stepper->StartRoutine(stepper->UntilFlag());
    // Set after UntilFlag started waiting, and before WhileFlag starts, so that neither condition
    // lets its routine through at once. UntilFlag sees the change at its poll in frame 1,
    // WhileFlag once the flag falls, in frame 3.
    stepper->flag = true;
    stepper->StartRoutine(stepper->WhileFlag());
    Frames(2);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"until@1"}));
    stepper->flag = false;
    Frames(1);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"until@1", "while@3"}));
}

TEST_F(Routines, AwaitingARoutineRunsItInline) {
    stepper->StartRoutine(stepper->Nested());
    Frames(2);
    // Seconds(0) takes one frame, and the outer routine goes on in the same frame the inner one
    // ends, without a further wait.
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"outer@0", "begin@0", "end@1", "outerEnd@1"}));
}

TEST_F(Routines, StopOneLeavesTheOthers) {
    engine::RoutineHandle a = stepper->StartRoutine(stepper->Frames());
    stepper->StartRoutine(stepper->Seconds(0));
    // Frames had already logged its "begin" when it was stopped, so two begins remain and only the
    // seconds wait reaches its end.
    stepper->StopRoutine(a);
    Frames(2);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin@0", "begin@0", "end@1"}));
}

TEST_F(Routines, StoppingFromInsideIsSafe) {
    stepper->StartRoutine(stepper->StopsItself());
    Frames(2);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin@0"}));
}

TEST_F(Routines, StopAllStopsOnlyThisComponentsRoutines) {
    auto* other = object->AddComponent<Stepper>();
    stepper->StartRoutine(stepper->Frames());
    other->StartRoutine(other->Frames());
    stepper->StopAllRoutines();
    Frames(2);
    // One entry is the "begin" from before the stop; three are the full run of Frames on the other
    // component.
    EXPECT_EQ(stepper->log.size(), 1u);
    EXPECT_EQ(other->log.size(), 3u);
}

TEST_F(Routines, DeactivationStopsThemDisablingDoesNot) {
    auto* disabled = object->AddComponent<Stepper>();
    disabled->StartRoutine(disabled->Frames());
    // Disabling the component alone leaves its routine running, so all three steps are logged.
    disabled->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(disabled->log.size(), 3u);

    stepper->StartRoutine(stepper->Frames());
    // Activating the object again does not bring the stopped routine back. Only "begin@3" is left,
    // at frame 3 because the first half already ran three frames.
    object->SetActive(false);
    object->SetActive(true);
    Frames(3);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin@3"}));
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    testing_support::LogCapture log;
    object->SetActive(false);
    // The handle tests false, and NoWait would log "all" as soon as it ran, so the empty log shows
    // that its body never started.
    EXPECT_FALSE(stepper->StartRoutine(stepper->NoWait()));
    EXPECT_TRUE(stepper->log.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "inactive"));
}

TEST_F(Routines, DestroyingTheOwnerEndsThem) {
    stepper->StartRoutine(stepper->Frames());
    // The routine is still waiting when its owner is destroyed, and the frames after it are where
    // a resume would touch the dead component.
    world.Destroy(object);
    Frames(3);  // no resume of a freed component: ASan would tell
    SUCCEED();
}

}  // namespace
