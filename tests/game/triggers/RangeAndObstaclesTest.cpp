// Far sections switched by range (keeping what happened inside them), dormant obstacles woken
// by the hero's touch, hole covers, the respawn guard's spare and the game-completed mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "triggers/CloseHoleTrigger.h"
#include "triggers/FinishGameTrigger.h"
#include "triggers/RespawnObjGuard.h"
#include "triggers/SetActiveObjInRange.h"
#include "triggers/TriggerObstacles.h"
#include "game/triggers/TriggerWorld.h"

namespace {

using namespace trigger_test;

// Counts up while it runs; its count is the state a section must keep.
class Counter : public engine::Behaviour {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};
ENGINE_CLASS(Counter, engine::Behaviour) {}

// The section root owns both parts, and the distances in Place are chosen so that one move of the
// hero to x = 35 swaps which part is near.
class RangeLevel : public TriggerWorld {
protected:
    // A section root at (0, 0) with a near part at (5, 0), a far part at (40, 0) holding a
    // counter and a bubble its owner hid, and the hero at (0, 0).
    void Place() {
        // Root, parts, counter and bubble all exist before Build runs its first frame, so the
        // range component finds its children complete when it starts.
        engine::Object* root = world.CreateObject("Section");
        range = root->AddComponent<SetActiveObjInRange>();
        near = world.CreateObject("Near", &root->GetTransform());
        near->GetTransform().SetPosition({5, 0, 0});
        far = world.CreateObject("Far", &root->GetTransform());
        far->GetTransform().SetPosition({40, 0, 0});
        counter = far->AddComponent<Counter>();
        bubble = world.CreateObject("Bubble", &far->GetTransform());
        Build({0, 0});
        bubble->SetActive(false);  // hidden by its owner before the first check
    }
    SetActiveObjInRange* range = nullptr;
    engine::Object *near = nullptr, *far = nullptr, *bubble = nullptr;
    Counter* counter = nullptr;
};

TEST_F(RangeLevel, FarPartsSleepAndWakeWithTheirState) {
    Place();
    // Long enough for a check to run: the near part is 5 units from the hero and stays on, the far
    // one is 40 units away and goes off.
    Seconds(0.5f);
    EXPECT_TRUE(near->ActiveSelf());
    EXPECT_FALSE(far->ActiveSelf());
    // Read only once the far part is asleep, so frames counted before the first check cannot upset
    // the comparison below.
    const int count = counter->frames;
    Seconds(2);
    EXPECT_EQ(counter->frames, count) << "asleep while far";

    // From x = 35 the far part is 5 units away and the near part 30, so the two change places.
    MoveHero({35, 0});
    Seconds(0.35f);
    EXPECT_TRUE(far->ActiveSelf());
    EXPECT_FALSE(near->ActiveSelf());
    EXPECT_GE(counter->frames, count) << "woken with the count it had";
    // The slack allows for frames counted after waking, since the section may wake at any moment
    // of the two frames in MoveHero and the 0.35 seconds.
    EXPECT_LE(counter->frames, count + 25);
    EXPECT_FALSE(bubble->ActiveSelf()) << "what the game hid inside a section stays hidden";
}

TEST_F(RangeLevel, ChecksStopAtTheGameOverAndSkipDestroyedParts) {
    Place();
    Seconds(0.5f);
    // The part goes between two checks, so the check that IPlay brings back later has to pass over
    // it without logging an error.
    world.Destroy(near);
    // Called straight on the component, without taking the manager through a game over. The hero
    // then stands 5 units from the far part, so only the stopped checks can keep it asleep.
    range->IGameOver();
    MoveHero({35, 0});
    Seconds(1);
    EXPECT_FALSE(far->ActiveSelf()) << "no checks after the game over";
    // Play resumes the checks, and a tenth of a second is enough for the next one to wake the far
    // part.
    range->IPlay();
    Seconds(0.1f);
    EXPECT_TRUE(far->ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Problems(log);
}

// Adds nothing to the world; it gives the plain tests a suite of their own, while DormantObstacles
// puts a parameter on top of it.
class ObstacleLevel : public TriggerWorld {};

struct ObstacleCase {
    const char* name;
    // True hides the whole target until the touch; false leaves the target active and puts only
    // its game behaviours to sleep.
    bool disableTargetOnStart;
};

class DormantObstacles : public ObstacleLevel, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(DormantObstacles, WakeAtTheFirstTouchOnly) {
    engine::Object* trap = world.CreateObject("Saw");
    auto* counter = trap->AddComponent<Counter>();
    auto* renderer = trap->AddComponent<engine::SpriteRenderer>();
    engine::Object* o = Area("Wake", {0, 0}, {1, 2});
    o->SetActive(false);  // set up as a level places it, before it wakes
    auto* wake = o->AddComponent<TriggerObstacles>();
    // The targets and the flag are filled in while the area is inactive, so they are in place when
    // SetActive(true) lets the component start.
    wake->targets = {trap};
    wake->disableTargetOnStart = GetParam().disableTargetOnStart;
    o->SetActive(true);
    Build({-10, 0});
    Seconds(0.5f);
    // Only the visible case leaves the object active, but the counter is disabled in both, so the
    // checks below hold for either parameter.
    EXPECT_EQ(trap->ActiveSelf(), !GetParam().disableTargetOnStart);
    EXPECT_FALSE(counter->Enabled());
    EXPECT_TRUE(renderer->Enabled()) << "engine parts are left alone";
    // Zero means the counter missed even the first frame in Build: it was put to sleep before its
    // first update.
    EXPECT_EQ(counter->frames, 0);

    MoveHero({0, 0});
    EXPECT_TRUE(trap->ActiveSelf());
    EXPECT_TRUE(counter->Enabled());
    EXPECT_TRUE(wake->isWorked);
    // Serves as a marker: a second firing of the trigger would enable the counter again. The hero
    // has to leave and come back, so that there is a new touch to ignore.
    counter->SetEnabled(false);  // something else puts it to sleep again
    MoveHero({-10, 0});
    MoveHero({0, 0});
    EXPECT_FALSE(counter->Enabled()) << "the trigger works once";
}

INSTANTIATE_TEST_SUITE_P(Cases, DormantObstacles,
                         testing::Values(ObstacleCase{"HiddenUntilTouched", true},
                                         ObstacleCase{"VisibleButAsleep", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleLevel, HoleCoversAppearForTheHerosLayerOnly) {
    engine::Object* cover = world.CreateObject("Cover");
    cover->SetActive(false);
    engine::Object* o = Area("Closer", {0, 0}, {1, 2});
    o->AddComponent<CloseHoleTrigger>()->holes = {cover};
    Build({-10, 0});
    engine::Object* crate = Ground({-20, 0}, {0.5f, 0.5f}, kEnemies, "Walker");
    // The walker gets a kinematic body like the hero's, so the two differ for the trigger by layer
    // and not by how they move.
    crate->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    crate->GetTransform().SetPosition({0, 0, 0});
    // The same two frames that MoveHero gives the hero, so the walker has an equal chance to be
    // noticed.
    Frames(2);
    EXPECT_FALSE(cover->ActiveSelf());
    MoveHero({0, 0});
    EXPECT_TRUE(cover->ActiveSelf());
    // Matched exactly as the trigger logs it, spelling included.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Triger Hide Hole"));
}

TEST_F(ObstacleLevel, TheGuardsSpareWaitsInactiveAndTakesOverAtTheRespawn) {
    engine::Object* crate = world.CreateObject("Crate");
    // Set before Build, because the spare is made in the first frame and keeps the place the crate
    // has then.
    crate->GetTransform().SetPosition({3, 1, 0});
    auto* guard = crate->AddComponent<RespawnObjGuard>();
    crate->AddComponent<Counter>();
    Build({-10, 0});
    engine::Object* spare = guard->_cloneOwner.Get();
    // An assertion and not an expectation, since the lines below dereference the spare.
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->ActiveSelf());
    EXPECT_EQ(spare->GetTransform().Position(), (Vec3{3, 1, 0}));
    crate->GetTransform().SetPosition({9, 9, 0});  // knocked about meanwhile
    guard->IOnRespawn();
    // Leaves time for the old crate to go, so that the search by name can return only the spare.
    Frames(2);
    EXPECT_EQ(world.Find("Crate"), spare);
    EXPECT_EQ(spare->GetTransform().Position(), (Vec3{3, 1, 0}));
    // Without a new spare the guard would work for one respawn and fail at the second.
    EXPECT_NE(spare->GetComponent<RespawnObjGuard>()->_cloneOwner.Get(), nullptr) << "and has its own spare";
}

TEST_F(ObstacleLevel, TheFinishMarkerShowsTheGameCompletedPanelAgain) {
    engine::Prefs::SetInt("isFinishGameShown", 1);
    world.CreateObject("End")->AddComponent<FinishGameTrigger>();
    Build({0, 0});
    // The fallback is 1, so a missing key fails as well: the marker has to have stored 0 itself.
    EXPECT_EQ(engine::Prefs::GetInt("isFinishGameShown", 1), 0);
}

}  // namespace
