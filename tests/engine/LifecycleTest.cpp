// Lifecycle order of components: which hooks run, in which frame and in which order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/World.h"
#include "support/HookRecorder.h"

using engine::Object;
using engine::World;
using testing_support::HookRecorder;
using testing_support::Journal;

namespace {

constexpr float kFrame = 1 / 60.0f;

// The steps share the object through `Object*&`: setUp stores it in the test's variable and
// betweenFrames finds it there.
struct LifecycleCase {
    const char* name;
    // Runs before frame 1 (frame count 0); the second step runs between frames 1 and 2.
    std::function<void(World&, Object*&)> setUp;
    // May be null when nothing happens between the frames; the test checks before calling.
    std::function<void(World&, Object*&)> betweenFrames;
    // Each entry reads label.Hook@frame count, so "r.Start@1" is Start of the recorder labelled
    // "r" during frame 1.
    std::vector<std::string> expected;  // journal after two frames, Update/LateUpdate left out
};

HookRecorder* AddRecorder(Object* o) { return o->AddComponent<HookRecorder>(); }

// Runs a function once, inside the Update pass of the first frame.
class RunInFirstUpdate : public engine::Behaviour {
public:
    std::function<void()> action;
protected:
    void Update() override {
        // The exchange empties `action` before the function runs, so later frames find nothing to
        // call, and the function stays alive as a temporary until it returns.
        if (action) std::exchange(action, nullptr)();
    }
};

// Awake and OnEnable run at once when a component is added to an active object or its object
// becomes active, so they carry count 0 before frame 1 and count 1 between the frames. Start waits
// for the next step and shows a number one higher, unless the component is disabled or destroyed
// by then.
std::vector<LifecycleCase> Cases() {
    return {
        {"CreateActive",
         [](World& w, Object*& o) { o = w.CreateObject("a"); AddRecorder(o); },
         nullptr,
         {"r.Awake@0", "r.OnEnable@0", "r.Start@1"}},
        {"CreateInactiveThenActivate",
         [](World& w, Object*& o) { o = w.CreateObject("a"); o->SetActive(false); AddRecorder(o); },
         [](World&, Object*& o) { o->SetActive(true); },
         {"r.Awake@1", "r.OnEnable@1", "r.Start@2"}},
        {"DisableBeforeStartDefersStart",
         [](World& w, Object*& o) { o = w.CreateObject("a"); AddRecorder(o)->SetEnabled(false); },
         [](World&, Object*& o) { o->GetComponent<HookRecorder>()->SetEnabled(true); },
         {"r.Awake@0", "r.OnEnable@0", "r.OnDisable@0", "r.OnEnable@1", "r.Start@2"}},
        {"EnableBeforeStartRunsStartOnce",
         [](World& w, Object*& o) {
             o = w.CreateObject("a");
             auto* r = AddRecorder(o);
             // Turning it off and on again before frame 1 repeats the enable hooks at once, but
             // must not queue a second Start.
             r->SetEnabled(false);
             r->SetEnabled(true);
         },
         nullptr,
         {"r.Awake@0", "r.OnEnable@0", "r.OnDisable@0", "r.OnEnable@0", "r.Start@1"}},
        {"CreateAndDestroyInOneFrameNeverStarts",
         [](World& w, Object*&) {
             // The object is made and destroyed inside the Update of frame 1, so its hooks carry
             // count 1. It is removed at the end of that frame, before a Start could come in the
             // next, yet OnDisable and OnDestroy still run.
             w.CreateObject("spawner")->AddComponent<RunInFirstUpdate>()->action = [&w] {
                 Object* doomed = w.CreateObject("a");
                 AddRecorder(doomed);
                 w.Destroy(doomed);
             };
         },
         nullptr,
         {"r.Awake@1", "r.OnEnable@1", "r.OnDisable@1", "r.OnDestroy@1"}},
        {"DestroyAfterStart",
         [](World& w, Object*& o) { o = w.CreateObject("a"); AddRecorder(o); },
         [](World& w, Object*& o) { w.Destroy(o); },
         {"r.Awake@0", "r.OnEnable@0", "r.Start@1", "r.OnDisable@2", "r.OnDestroy@2"}},
        {"ChildOfInactiveParentWaits",
         [](World& w, Object*& o) {
             o = w.CreateObject("parent");
             o->SetActive(false);
             // The child is active itself, but its parent is not, so even Awake waits until the
             // parent is turned on.
             AddRecorder(w.CreateObject("child", &o->GetTransform()));
         },
         [](World&, Object*& o) { o->SetActive(true); },
         {"r.Awake@1", "r.OnEnable@1", "r.Start@2"}},
    };
}

class LifecycleTable : public testing::TestWithParam<LifecycleCase> {};

// The journal is shared by the tests in this process, so it has to be emptied before the world is
// made. The filter on "Update" drops LateUpdate lines too, which leaves the hooks that the table
// lists.
TEST_P(LifecycleTable, HooksRunInOrderAndFrame) {
    Journal().clear();
    World world;
    Object* object = nullptr;
    GetParam().setUp(world, object);
    world.Step(kFrame);
    if (GetParam().betweenFrames) GetParam().betweenFrames(world, object);
    world.Step(kFrame);
    std::vector<std::string> seen;
    for (const auto& line : Journal())
        if (line.find("Update") == std::string::npos) seen.push_back(line);
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTable, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Start and the first Update fall in the same frame, with Start ahead; the second frame repeats
// only the two updates.
TEST(Lifecycle, UpdateRunsBeforeLateUpdateEveryFrameAfterStart) {
    Journal().clear();
    World world;
    AddRecorder(world.CreateObject());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake@0", "r.OnEnable@0", "r.Start@1", "r.Update@1",
                                                   "r.LateUpdate@1", "r.Update@2", "r.LateUpdate@2"}));
}

// A component that turns its own object off while it is being enabled.
class SelfDeactivator : public engine::Behaviour {
protected:
    void OnEnable() override { GetObject().SetActive(false); }
};

// Both components are added while the object is off, so their hooks wait for SetActive(true). The
// first one then turns the object off again in its OnEnable, and the recorder behind it must not
// even get Awake. This depends on the order in which they were added.
TEST(Lifecycle, DeactivatingInsideOnEnableStopsEnablingTheRest) {
    Journal().clear();
    World world;
    Object* o = world.CreateObject();
    o->SetActive(false);
    o->AddComponent<SelfDeactivator>();
    AddRecorder(o);
    o->SetActive(true);
    EXPECT_FALSE(o->ActiveInHierarchy());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty journal.
    EXPECT_TRUE(Journal().empty()) << Journal().front();
}

// Start waits for the next step, so the caller can still set fields after AddComponent returns:
// Start sees 7 and not the initial 1.
TEST(Lifecycle, AddedComponentCanBeConfiguredBeforeStart) {
    struct Configurable : engine::Behaviour {
        int speed = 1;
        int speedAtStart = 0;
        void Start() override { speedAtStart = speed; }
    };
    World world;
    auto* c = world.CreateObject()->AddComponent<Configurable>();
    c->speed = 7;
    world.Step(kFrame);
    EXPECT_EQ(c->speedAtStart, 7);
}

// Destroy just marks the object. Until the frame ends, references hold and its members may be
// called, while Find already passes over it; after the step the reference is null.
TEST(Lifecycle, DestroyedObjectStillAnswersUntilEndOfFrame) {
    World world;
    Object* o = world.CreateObject("doomed");
    engine::Ref<Object> ref = o;
    world.Destroy(o);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(o->IsPendingDestroy());
    EXPECT_EQ(world.Find("doomed"), nullptr);  // searches skip it at once
    world.Step(kFrame);
    EXPECT_FALSE(ref);
}

// Components keep the order in which they were added, and GetComponent returns the first match.
TEST(Lifecycle, SeveralComponentsOfOneTypeOnOneObject) {
    Journal().clear();
    World world;
    Object* o = world.CreateObject();
    AddRecorder(o)->label = "first";
    AddRecorder(o)->label = "second";
    EXPECT_EQ(o->GetComponents<HookRecorder>().size(), 2u);
    EXPECT_EQ(o->GetComponent<HookRecorder>()->label, "first");
}

// Destroy is called between frames 1 and 2, so the component still gets both updates of frame 2
// and is removed at its end. `r` must not be used after that step.
TEST(Lifecycle, RemovingAComponentRunsItsDestroyHookAndStopsItsUpdates) {
    Journal().clear();
    World world;
    Object* o = world.CreateObject();
    HookRecorder* r = AddRecorder(o);
    world.Step(kFrame);
    world.Destroy(r);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(o->GetComponent<HookRecorder>(), nullptr);
    // Takes the last four entries, which needs a journal at least that long. That they end at
    // count 2 shows that the third step added nothing.
    std::vector<std::string> tail(Journal().end() - 4, Journal().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"r.Update@2", "r.LateUpdate@2", "r.OnDisable@2", "r.OnDestroy@2"}));
}

}  // namespace
