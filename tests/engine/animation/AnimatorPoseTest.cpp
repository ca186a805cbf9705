// Keyed properties of the object and its children, and sprite frames, sampled at set times.
#include "AnimatorRig.h"

#include "support/LogCapture.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using animator_test::AnimatorRig;
using engine::Vec3;

// A character built from parts: Body (moved, scaled), Body/Arm (turned, tinted), Shadow (shown
// and hidden) and the hero's own sprite frames at 10 frames per second.
class AnimatorPose : public AnimatorRig {
protected:
    // Parts and renderers are made before Use, so each path in the clip has its target. The sprite
    // curve has no path and drives the hero's own renderer.
    void SetUp() override {
        body = world.CreateObject("Body", &hero->GetTransform());
        arm = world.CreateObject("Arm", &body->GetTransform());
        shadow = world.CreateObject("Shadow", &hero->GetTransform());
        // The position keys have only x and y. A z other than 0 shows whether the missing
        // component is left alone or overwritten.
        body->GetTransform().SetLocalPosition({0, 0, 5});
        heroSprite = hero->AddComponent<engine::SpriteRenderer>();
        armSprite = arm->AddComponent<engine::SpriteRenderer>();
        Use(R"({"states": [{"name": "Walk", "clip": {"frameRate": 10, "loop": true, "length": 1, "curves": [
            {"property": "sprite", "frames": ["Hero#walk_0", "Hero#walk_1", "Hero#walk_2"]},
            {"path": "Body", "property": "position", "keys": [[0, [0, 0]], [0.5, [1, 2]]]},
            {"path": "Body", "property": "scale", "interpolation": "constant", "keys": [[0, [1, 1]], [0.5, [2, 3]]]},
            {"path": "Body/Arm", "property": "rotation", "keys": [[0, 0], [1, 90]]},
            {"path": "Body/Arm", "property": "alpha", "keys": [[0, 1], [1, 0]]},
            {"path": "Body/Arm", "property": "color", "interpolation": "constant", "keys": [[0, [0.5, 0.5, 0.5]], [0.7, [1, 0, 0]]]},
            {"path": "Shadow", "property": "active", "keys": [[0, true], [0.25, false], [0.75, true]]}
        ]}}]})");
        world.GetClock().timeScale = 0;  // the pose at exactly the time Play sets
    }

    // Relies on the stopped clock from SetUp: the frame writes the pose without moving past the
    // time asked for. The clip is one second long, so the normalised time reads as seconds, and
    // values above 1 land in a later loop.
    void PoseAt(float normalised) {
        animator->Play("Walk", normalised);
        Frames(1);
    }

    engine::Object *body = nullptr, *arm = nullptr, *shadow = nullptr;
    engine::SpriteRenderer *heroSprite = nullptr, *armSprite = nullptr;
};

// One row of expected values. The time is normalised and the angle is in degrees around z. The z
// of the position and scale is there only to fill the vectors and is not read.
struct PoseCase {
    float time;
    const char* sprite;
    Vec3 bodyPosition;
    Vec3 bodyScale;
    float armAngle;
    float armRed, armGreen, armAlpha;
    bool shadowActive;
};

// Splits off the parameterised test, so the plain tests on AnimatorPose need no row of the table.
class AnimatorPoseTable : public AnimatorPose, public testing::WithParamInterface<PoseCase> {};

TEST_P(AnimatorPoseTable, KeyedValuesAtTime) {
    const PoseCase& c = GetParam();
    PoseAt(c.time);
    EXPECT_EQ(heroSprite->sprite.path, c.sprite);
    const auto& b = body->GetTransform();
    EXPECT_NEAR(b.LocalPosition().x, c.bodyPosition.x, 1e-4f);
    EXPECT_NEAR(b.LocalPosition().y, c.bodyPosition.y, 1e-4f);
    EXPECT_EQ(b.LocalPosition().z, 5) << "z is not keyed";
    // Compared exactly, unlike the position: a constant curve hands over the value of a key
    // without computing anything between two of them.
    EXPECT_EQ(b.LocalScale().x, c.bodyScale.x);
    EXPECT_EQ(b.LocalScale().y, c.bodyScale.y);
    EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().z, c.armAngle, 1e-2f);
    EXPECT_FLOAT_EQ(armSprite->color.r, c.armRed);
    EXPECT_FLOAT_EQ(armSprite->color.g, c.armGreen);
    // Two curves share this colour. The colour keys have three components, so they must leave
    // alpha to the alpha curve, whichever of the two is written last.
    EXPECT_NEAR(armSprite->color.a, c.armAlpha, 1e-5f);
    EXPECT_EQ(shadow->ActiveSelf(), c.shadowActive);
}

// At 0.15 the sprite index is 0.15 * 10, rounded down to 1; the position is 0.15 / 0.5 = 0.3 of
// the way to (1, 2); the angle is 0.15 * 90 = 13.5 and alpha 1 - 0.15. At 0.3 the index would be
// 3, past the three frames, so the last one holds. From 0.5 the position holds its last key and
// the scale jumps to (2, 3). The shadow is hidden from 0.25 to 0.75, and the tint turns red at
// 0.7.
INSTANTIATE_TEST_SUITE_P(
    Times, AnimatorPoseTable,
    testing::Values(
        //        time  sprite          body position  scale      arm   r     g     alpha shadow
        PoseCase{0.0f, "Hero#walk_0", {0, 0, 5}, {1, 1, 1}, 0, 0.5f, 0.5f, 1, true},
        PoseCase{0.15f, "Hero#walk_1", {0.3f, 0.6f, 5}, {1, 1, 1}, 13.5f, 0.5f, 0.5f, 0.85f, true},
        PoseCase{0.3f, "Hero#walk_2", {0.6f, 1.2f, 5}, {1, 1, 1}, 27, 0.5f, 0.5f, 0.7f, false},
        PoseCase{0.6f, "Hero#walk_2", {1, 2, 5}, {2, 3, 1}, 54, 0.5f, 0.5f, 0.4f, false},
        PoseCase{0.8f, "Hero#walk_2", {1, 2, 5}, {2, 3, 1}, 72, 1, 0, 0.2f, true},
        // Loops: 1.15 shows what 0.15 shows.
        PoseCase{1.15f, "Hero#walk_1", {0.3f, 0.6f, 5}, {1, 1, 1}, 13.5f, 0.5f, 0.5f, 0.85f, true}));

TEST_F(AnimatorPose, KeyedValuesWinOverChangesMadeInUpdate) {
    // SetUp stopped the clock; this test needs the clip to run.
    world.GetClock().timeScale = 1;
    recorder->everyUpdate = [this] { body->GetTransform().SetLocalPosition({9, 9, 5}); };
    Frames(2);
    // The keys take x from 0 to 1 in half a second, so after two frames it is near 0.07. A 9 here
    // would mean that the write from Update had won.
    EXPECT_LT(body->GetTransform().LocalPosition().x, 1) << "the animator writes after Update";
}

TEST_F(AnimatorPose, FrozenPoseWhileDisabled) {
    world.GetClock().timeScale = 1;
    Frames(10);
    // Both are copies, so the later comparisons are against the values of this moment and not
    // against the live objects.
    const std::string sprite = heroSprite->sprite.path;
    const Vec3 at = body->GetTransform().LocalPosition();
    animator->SetEnabled(false);
    Frames(30);
    EXPECT_EQ(heroSprite->sprite.path, sprite);
    EXPECT_EQ(body->GetTransform().LocalPosition(), at);
    animator->SetEnabled(true);
    // Ten frames in, at about 0.17 s, the sprite is walk_1. Ten more played frames reach about
    // 0.33 s, where walk_2 shows.
    Frames(10);
    EXPECT_NE(heroSprite->sprite.path, sprite);
}

TEST(AnimatorPoseTargets, MissingChildIsWarnedOnceAndSkipped) {
    testing_support::LogCapture log;
    engine::World world;
    const auto machine = engine::AnimatorController::FromJson(engine::Json::parse(R"({"states": [
        {"name": "A", "clip": {"name": "Wave", "curves": [
            {"path": "Nobody", "property": "position", "keys": [[0, [1, 1]]]},
            {"property": "position", "keys": [[0, [3, 4]]]}]}}]})"), "wave.json");
    // Both animators share one controller, and the missing child is reported once for the two of
    // them. The message names "One", the first to be created.
    for (const char* name : {"One", "Two"}) {
        auto* animator = world.CreateObject(name)->AddComponent<engine::Animator>();
        animator->SetController(machine);
    }
    world.Step(engine::kHeadlessFrameTime);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "wave.json: clip 'Wave': 'One' has no child at 'Nobody'"));
    // Looks at "Two", the object that got no warning of its own, to show that its remaining curve
    // is bound as well.
    EXPECT_EQ(world.Find("Two")->GetTransform().LocalPosition(), Vec3(3, 4, 0)) << "the other curves still play";
}

}  // namespace
