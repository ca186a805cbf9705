// Timers that make, flip and switch off: spawners, timed animator bools, one-shot animations,
// sprite cycles.
#include <gtest/gtest.h>

#include <memory>

#include "effects/AnimDisableAuto.h"
#include "effects/AutoSetBoolAnim.h"
#include "effects/AutoSpawn.h"
#include "effects/SimpleAnimation.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/EffectsTestWorld.h"
#include "gameflow/GameManager.h"

namespace {

using effects_test::Frames;
using effects_test::Seconds;

// Runs each timed effect for a stretch of simulated time and looks at what it left: copies in the
// scene, an animator bool, an active flag or a sprite path. SpawnScene and OneShot build their
// object inactive and fill in its fields first, so the effect begins with its settings in place.
// Check times sit a little before and after an expected event, which leaves room for frame
// rounding. Objects awaiting destruction don't count as present.
int CountNamed(const engine::World& world, const std::string& name) {
    int n = 0;
    for (const engine::Object* o : world.AllObjects()) n += o->Name() == name && !o->IsPendingDestroy();
    return n;
}

// A spawner at (4, 1) with one template and a fixed delay, plus the GameManager whose State
// decides whether spawning goes on. Tests may still change the limits after construction, as long
// as they do so before the first step.
struct SpawnScene {
    engine::World world;
    GameManager* game = nullptr;
    engine::Object* heart = nullptr;
    AutoSpawn* spawner = nullptr;

    explicit SpawnScene(bool playing) {
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->State = playing ? GameManager::GameState::Playing : GameManager::GameState::Menu;
        heart = world.CreateTemplate("Heart");
        engine::Object* spot = world.CreateObject("Spawner");
        spot->GetTransform().SetPosition({4, 1, 0});
        // Switched off while the fields are filled, so that the spawner can't start on an empty
        // list or its default delays.
        spot->SetActive(false);
        spawner = spot->AddComponent<AutoSpawn>();
        spawner->SpawnObjects = {heart};
        spawner->autoSpawn = true;
        // Equal bounds leave nothing to chance: copies come at 1 s, 2 s, 3 s and so on.
        spawner->TimeMin = 1;
        spawner->TimeMax = 1;
        spot->SetActive(true);
    }
    int Hearts() const { return CountNamed(world, "Heart"); }  // templates are not in the scene
};

struct SpawnCase {
    int maxItems;
    bool playing;
    int expected;
};

class AutoSpawnTest : public testing::TestWithParam<SpawnCase> {};

TEST_P(AutoSpawnTest, MakesItsCountWhileTheLevelIsPlayed) {
    SpawnScene scene(GetParam().playing);
    scene.spawner->maxItemsSpawned = GetParam().maxItems;
    // Room for many more than the largest count of 7 at one a second, so the limit or the game
    // state ends the spawning, not the clock.
    Seconds(scene.world, 20);
    EXPECT_EQ(scene.Hearts(), GetParam().expected);
    EXPECT_EQ(scene.spawner->counter, GetParam().expected);
}

// Below 1 makes one and stops; outside play the first is made and nothing follows.
INSTANTIATE_TEST_SUITE_P(Effects, AutoSpawnTest, testing::Values(
    SpawnCase{3, true, 3}, SpawnCase{7, true, 7}, SpawnCase{1, true, 1}, SpawnCase{0, true, 1},
    SpawnCase{-2, true, 1}, SpawnCase{3, false, 1}));

// Copies arrive at 1 s and 2 s, and the third is already waiting when play ends at 2.5 s. It still
// appears at 3 s, and the remaining two of the five never do.
TEST(AutoSpawn, StopsEarlyWhenPlayEnds) {
    SpawnScene scene(true);
    scene.spawner->maxItemsSpawned = 5;
    Seconds(scene.world, 2.5f);
    ASSERT_EQ(scene.Hearts(), 2);
    scene.game->State = GameManager::GameState::Finish;
    Seconds(scene.world, 10);
    EXPECT_EQ(scene.Hearts(), 3) << "the step already scheduled runs, then it stops";
}

TEST(AutoSpawn, CopiesStandUnrotatedWhereTheSpawnerIs) {
    SpawnScene scene(true);
    // Turning the spawner makes a copied rotation visible: a copy that inherited it would read 40
    // degrees instead of 0.
    scene.spawner->GetTransform().SetEulerAngles({0, 0, 40});
    Seconds(scene.world, 1.1f);
    ASSERT_EQ(scene.Hearts(), 1);
    for (const engine::Object* o : scene.world.AllObjects()) {
        if (o->Name() != "Heart" || o == scene.heart) continue;
        EXPECT_FLOAT_EQ(o->GetTransform().Position().x, 4);
        EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 1);
        EXPECT_NEAR(o->GetTransform().EulerAngles().z, 0, 1e-4f);
    }
}

TEST(AutoSpawn, EachDelayIsDrawnFromItsRange) {
    engine::Random::Seed(11);
    SpawnScene scene(true);
    // Above the 30 or so copies expected in 30 s, so the delays rather than this limit should
    // settle the count.
    scene.spawner->maxItemsSpawned = 50;
    scene.spawner->TimeMin = 0.5f;
    scene.spawner->TimeMax = 1.5f;
    // Just under the shortest delay of 0.5 s, so no draw from the range can have produced a copy
    // yet.
    Seconds(scene.world, 0.45f);
    EXPECT_EQ(scene.Hearts(), 0) << "the first delay is random too";
    Seconds(scene.world, 30 - 0.45f);
    // 30 s at 0.5 .. 1.5 s a step: between 20 and 60 copies, about 30.
    EXPECT_GE(scene.Hearts(), 20);
    EXPECT_LE(scene.Hearts(), 60);
}

TEST(AutoSpawn, AnEmptyListMakesNothingAndCountsOn) {
    SpawnScene scene(true);
    scene.spawner->SpawnObjects.clear();
    scene.spawner->maxItemsSpawned = 2;
    Seconds(scene.world, 5);
    EXPECT_EQ(scene.Hearts(), 0);
    // A step with nothing to copy still uses up one of the allowed items, so the spawner reaches
    // its limit and ends.
    EXPECT_EQ(scene.spawner->counter, 2);
}

// An animator whose one state plays a clip of `length` seconds named `clip`.
std::shared_ptr<engine::AnimatorController> OneClip(const std::string& clip, float length) {
    auto machine = std::make_shared<engine::AnimatorController>();
    machine->file = "test effect";
    // AutoSetBoolAnim is never told a parameter name in these tests, so this one has to match the
    // name it uses by default.
    machine->parameters.push_back({"open", engine::AnimatorParameterType::Bool, 0});
    auto c = std::make_shared<engine::AnimationClip>();
    // The name matters as much as the length: AnimDisableAuto looks for its clip by name to learn
    // how long to stay on.
    c->name = clip;
    c->length = length;
    machine->states.push_back({});
    machine->states.back().name = "Play";
    machine->states.back().clip = c;
    return machine;
}

TEST(AutoSetBoolAnim, FlipsTheBoolEveryRateAfterTheStartDelay) {
    engine::World world;
    engine::Object* spikes = world.CreateObject("Spikes");
    auto* animator = spikes->AddComponent<engine::Animator>();
    animator->SetController(OneClip("idle", 1));
    auto* timer = spikes->AddComponent<AutoSetBoolAnim>();
    timer->anim = animator;
    timer->delayOnStart = 1;
    timer->rate = 2;
    // (seconds since start, state): on at once, first flip at 1 + 2 s, then every 2 s.
    const std::pair<float, bool> table[] = {{0.1f, true}, {2.9f, true}, {3.1f, false}, {4.9f, false}, {5.1f, true}, {7.1f, false}};
    float at = 0;
    for (auto [time, expected] : table) {
        // The table holds times since the start while Seconds takes a span, so the second row runs
        // 2.9 - 0.1 = 2.8 s.
        Seconds(world, time - at);
        at = time;
        EXPECT_EQ(timer->state, expected) << "at " << time << " s";
        EXPECT_EQ(animator->GetBool("open"), expected) << "at " << time << " s";
    }
}

// The anim field stays null, yet the state must still flip. With the default delay and rate, the
// first flip falls between 0.5 s and 3.1 s.
TEST(AutoSetBoolAnim, StartsFromStateOnStartWithoutAnAnimator) {
    engine::World world;
    auto* timer = world.CreateObject("Door")->AddComponent<AutoSetBoolAnim>();
    timer->stateOnStart = false;
    Seconds(world, 0.5f);
    EXPECT_FALSE(timer->state);
    Seconds(world, 2.6f);
    EXPECT_TRUE(timer->state);
}

// An effect object that is off until a test shows it, with one clip of the given name and length.
// Its z scale of 3 differs from x and y so that a lost depth scale would show.
struct OneShot {
    engine::World world;
    engine::Object* fx = nullptr;
    AnimDisableAuto* life = nullptr;
    OneShot(const std::string& clip, float length) {
        fx = world.CreateObject("Puff");
        fx->SetActive(false);
        fx->GetTransform().SetLocalScale({1, 1, 3});
        fx->AddComponent<engine::Animator>()->SetController(OneClip(clip, length));
        life = fx->AddComponent<AnimDisableAuto>();
    }
};

// The 0.5 s clip is bracketed by checks at 0.45 s and 0.55 s. The second round proves that the
// switch-off is set up at each showing, not once per object.
TEST(AnimDisableAuto, SwitchesOffWhenItsClipHasPlayedEachTimeItIsShown) {
    OneShot shot("clipTrigger", 0.5f);
    for (int round = 0; round < 2; ++round) {
        shot.fx->SetActive(true);
        Seconds(shot.world, 0.45f);
        EXPECT_TRUE(shot.fx->ActiveSelf()) << "round " << round;
        Seconds(shot.world, 0.1f);
        EXPECT_FALSE(shot.fx->ActiveSelf()) << "round " << round;
    }
}

// The first showing would end at 0.5 s. Showing it again at 0.3 s moves the end to 0.8 s, so it is
// still on at 0.6 s and off by 0.85 s. A leftover first call would have cut it short.
TEST(AnimDisableAuto, AShowAgainBeforeTheEndCountsFromTheNewStart) {
    OneShot shot("clipTrigger", 0.5f);
    shot.fx->SetActive(true);
    Seconds(shot.world, 0.3f);
    shot.fx->SetActive(false);
    shot.fx->SetActive(true);
    Seconds(shot.world, 0.3f);
    EXPECT_TRUE(shot.fx->ActiveSelf()) << "the first call was cancelled";
    Seconds(shot.world, 0.25f);
    EXPECT_FALSE(shot.fx->ActiveSelf());
}

// The clip is called burst, not clipTrigger, so its 0.5 s is never found and the object goes off
// within two frames.
TEST(AnimDisableAuto, WithoutTheNamedClipItSwitchesOffAtOnce) {
    OneShot shot("burst", 0.5f);
    shot.fx->SetActive(true);
    Frames(shot.world, 2);
    EXPECT_FALSE(shot.fx->ActiveSelf());
}

TEST(AnimDisableAuto, TakesARandomSizeInItsRangeAndKeepsItsDepthScale) {
    OneShot shot("clipTrigger", 0.5f);
    shot.life->minScale = {0.5f, 2};
    shot.life->maxScale = {1, 3};
    for (int round = 0; round < 20; ++round) {
        shot.fx->SetActive(true);
        // Read with no frame in between, so the size has to be drawn during activation itself.
        // Twenty showings give a draw outside the range many chances to appear.
        const engine::Vec3 s = shot.fx->GetTransform().LocalScale();
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 1);
        EXPECT_GE(s.y, 2);
        EXPECT_LE(s.y, 3);
        EXPECT_FLOAT_EQ(s.z, 3);
        shot.fx->SetActive(false);
    }
}

// The picture is also chosen on activation, before a frame runs. Either path passes, because the
// draw is not seeded here.
TEST(AnimDisableAuto, GivesTheChosenRendererOneOfItsPictures) {
    OneShot shot("clipTrigger", 0.5f);
    auto* splash = shot.fx->AddComponent<engine::SpriteRenderer>();
    shot.life->SpriteRandom = splash;
    shot.life->RandomSprite = {engine::Asset<engine::Sprite>("Art/A"), engine::Asset<engine::Sprite>("Art/B")};
    shot.fx->SetActive(true);
    const std::string path = splash->sprite.path;
    EXPECT_TRUE(path == "Art/A" || path == "Art/B") << path;
}

// With the first change at some moment up to 0.1 s and others every 0.2 s, the checks fall between
// changes: 0.15 s is after the first, 0.35 s after the second and 0.75 s after the fourth, which
// is back at the first picture.
TEST(SimpleAnimation, CyclesItsPicturesAtItsRateAndWraps) {
    engine::World world;
    engine::Object* torch = world.CreateObject("Torch");
    auto* r = torch->AddComponent<engine::SpriteRenderer>();
    auto* cycle = torch->AddComponent<SimpleAnimation>();
    cycle->ratePerSprite = 0.2f;
    cycle->spriters = {engine::Asset<engine::Sprite>("Art/F0"), engine::Asset<engine::Sprite>("Art/F1"), engine::Asset<engine::Sprite>("Art/F2")};
    Seconds(world, 0.15f);  // the first change comes within 0.1 s
    EXPECT_EQ(r->sprite.path, "Art/F0");
    // The position already points at the next picture to show, one ahead of the one on screen.
    EXPECT_EQ(cycle->currentPos, 1);
    Seconds(world, 0.2f);
    EXPECT_EQ(r->sprite.path, "Art/F1");
    Seconds(world, 0.4f);
    EXPECT_EQ(r->sprite.path, "Art/F0") << "wraps after the last";
}

// An empty list has no index 0 to show, so the cycle must leave the renderer's own sprite in place
// for the whole second.
TEST(SimpleAnimation, WithoutPicturesItLeavesTheSpriteAlone) {
    engine::World world;
    engine::Object* torch = world.CreateObject("Torch");
    auto* r = torch->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Asset<engine::Sprite>("Art/Keep");
    torch->AddComponent<SimpleAnimation>();
    Seconds(world, 1);
    EXPECT_EQ(r->sprite.path, "Art/Keep");
}

}  // namespace
