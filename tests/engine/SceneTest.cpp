// Scene loads: build order, hooks of a loading scene, persistence, handles and loads spread over frames.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "support/HookRecorder.h"
#include "support/LogCapture.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
using testing_support::HookRecorder;
using testing_support::Journal;

// Finds the "player" during Awake, destroys a placeholder, and records what it saw.
class SceneProbe : public engine::Behaviour {
public:
    bool sawLaterObject = false;
protected:
    void Awake() override {
        // The builder creates "later" after the probe, so finding it here shows that Awake runs
        // only once the whole scene is built.
        sawLaterObject = GetWorld().Find("later") != nullptr;
        // Destroys another object of the same scene while the load is still going on, before that
        // object could start.
        if (engine::Object* placeholder = GetWorld().Find("placeholder")) GetWorld().Destroy(placeholder);
    }
};

// Registers two scenes whose places in the build list are their indices: MainMenu is 0 and Playing
// is 1. The journal is shared between tests, so it is cleared for each one.
struct SceneFixture : testing::Test {
    engine::World world;
    SceneFixture() {
        world.Scenes().SetBuildList({"MainMenu", "Playing"});
        world.Scenes().SetBuilder("MainMenu", [](engine::World& w) { w.CreateObject("menu"); });
        world.Scenes().SetBuilder("Playing", [](engine::World& w) {
            w.CreateObject("probe")->AddComponent<SceneProbe>();
            auto* placeholder = w.CreateObject("placeholder")->AddComponent<HookRecorder>();
            placeholder->label = "placeholder";
            placeholder->recordFrames = false;
            w.CreateObject("later");
        });
        Journal().clear();
    }
};

using Scenes = SceneFixture;

TEST_F(Scenes, WholeSceneIsFindableInAwakeAndDestroyedPlaceholdersNeverStart) {
    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    EXPECT_TRUE(world.FindObjectOfType<SceneProbe>()->sawLaterObject);
    EXPECT_EQ(world.Find("placeholder"), nullptr);
    // There is no "placeholder.Start": the object woke and was enabled, then was disabled and
    // destroyed before its first start.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"placeholder.Awake", "placeholder.OnEnable", "placeholder.OnDisable",
                                                   "placeholder.OnDestroy"}));
}

TEST_F(Scenes, SynchronousLoadHappensAtTheEndOfTheFrame) {
    world.Scenes().LoadNow("MainMenu");
    // A Ref turns false once its object is destroyed, so it can be tested across the load where a
    // raw pointer could not.
    engine::Ref<engine::Object> menu = world.Find("menu");
    // Index 1 is Playing. The request only waits here; the old scene stays active and alive until
    // the Step below.
    world.Scenes().Load(1);
    EXPECT_TRUE(menu);
    EXPECT_EQ(world.Scenes().ActiveName(), "MainMenu");
    world.Step(kFrame);
    EXPECT_FALSE(menu);
    EXPECT_EQ(world.Scenes().ActiveName(), "Playing");
    EXPECT_EQ(world.Scenes().ActiveIndex(), 1);
}

TEST_F(Scenes, AsynchronousProgressStopsAtNineTenthsUntilActivation) {
    world.Scenes().LoadNow("MainMenu");
    auto load = world.Scenes().LoadAsync("Playing");
    std::vector<float> progress;
    // The limit of ten keeps a load that never finishes from hanging the test. Progress is read
    // before each step, so the list holds only values from before activation, during which the old
    // scene must stay active.
    while (!load->isDone && progress.size() < 10) {
        progress.push_back(load->progress);
        EXPECT_EQ(world.Scenes().ActiveName(), "MainMenu");
        world.Step(kFrame);
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    // The final reading before the load finished is exactly 0.9; the jump to 1 comes with
    // activation.
    EXPECT_EQ(progress.back(), 0.9f);
    for (float p : progress) EXPECT_LE(p, 0.9f);
    EXPECT_EQ(world.Scenes().ActiveName(), "Playing");
}

TEST_F(Scenes, SynchronousLoadSupersedesAPendingAsynchronousOne) {
    world.Scenes().LoadNow("Playing");
    auto load = world.Scenes().LoadAsync("MainMenu");
    // Reloads the scene that is already active. Six more frames then give the pending load time to
    // finish, which it must not do.
    world.Scenes().Load(world.Scenes().ActiveIndex());
    for (int i = 0; i < 6; ++i) world.Step(kFrame);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world.Scenes().ActiveName(), "Playing");
}

TEST_F(Scenes, PersistentObjectsSurviveAndAccumulate) {
    // Replaces the fixture's MainMenu builder. The kept object starts as a child of one that is
    // not kept, so it has to leave its parent to survive.
    world.Scenes().SetBuilder("MainMenu", [](engine::World& w) {
        engine::Object* parent = w.CreateObject("parent");
        w.DontDestroyOnLoad(w.CreateObject("keeper", &parent->GetTransform()));
    });
    world.Scenes().LoadNow("MainMenu");
    world.Scenes().LoadNow("Playing");
    world.Scenes().LoadNow("MainMenu");
    int keepers = 0;
    for (engine::Object* o : world.AllObjects()) keepers += o->Name() == "keeper";
    // MainMenu is built twice and each build adds a keeper. The first survives both later loads,
    // so nothing merges or replaces duplicates.
    EXPECT_EQ(keepers, 2);
    EXPECT_EQ(world.Find("keeper")->GetTransform().Parent(), nullptr);  // re-rooted when marked
}

TEST_F(Scenes, HandlesToTheOldSceneTestFalseAfterALoad) {
    world.Scenes().LoadNow("Playing");
    engine::Ref<SceneProbe> probe = world.FindObjectOfType<SceneProbe>();
    // Refs to components follow the same rule as refs to objects: both go false when the load
    // destroys the old scene.
    engine::Ref<engine::Transform> later = &world.Find("later")->GetTransform();
    ASSERT_TRUE(probe && later);
    world.Scenes().LoadNow("MainMenu");
    EXPECT_FALSE(probe);
    EXPECT_FALSE(later);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndNothingChanges) {
    testing_support::LogCapture log;
    world.Scenes().LoadNow("MainMenu");
    world.Scenes().Load("Nowhere");
    // Loads take effect at the end of a frame, so a step is needed to show that the unknown name
    // changes nothing.
    world.Step(kFrame);
    EXPECT_EQ(world.Scenes().ActiveName(), "MainMenu");
    EXPECT_NE(world.Find("menu"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
}

TEST_F(Scenes, GameTimeRunsOnAcrossLoads) {
    world.Scenes().LoadNow("MainMenu");
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    // About half a second has passed by now. A clock reset by the load would read at most one
    // frame after the next step and fail the comparison.
    float before = world.GetClock().time;
    world.Scenes().Load("Playing");
    world.Step(kFrame);
    EXPECT_GT(world.GetClock().time, before);
}

}  // namespace
