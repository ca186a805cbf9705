// Ghost trails (count, life, fading, materials, sorting, names) and shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "effects/GhostSprites.h"
#include "effects/ShakingHelper.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/EffectsTestWorld.h"

namespace {

using effects_test::Frames;

// Drives two effects by whole frames: ghost trails behind a moving sprite, and shakes of an object
// around its resting place. For trails, a runner is built with its trail switched off; a test then
// sets the fields, allows ghosts and calls Run, which moves the runner and steps the world.
// Results are read both from the trail's own list, oldest ghost first, and from the world's
// objects. The shake tests use a similar small world, with a rock at a known position and angle.
struct Runner {
    engine::World world;
    engine::Object* hero = nullptr;
    engine::SpriteRenderer* body = nullptr;
    GhostSprites* trail = nullptr;

    /// `setup` runs before the trail starts.
    explicit Runner(const std::function<void(GhostSprites&, engine::Object&)>& setup = {}) {
        hero = world.CreateObject("Runner");
        body = hero->AddComponent<engine::SpriteRenderer>();
        body->sprite = engine::Asset<engine::Sprite>("Art/Runner");
        body->sortingLayer = "Player";
        body->flipX = true;
        trail = hero->AddComponent<GhostSprites>();
        if (setup) setup(*trail, *hero);
        // With the trail off, this frame leaves no ghosts, so a test's count begins at zero with
        // its first Run.
        Frames(world, 1);  // started, trail off
    }
    std::vector<engine::Object*> Ghosts() const {
        std::vector<engine::Object*> out;
        // Keeps the list's order, oldest to newest, and drops handles whose ghost has been
        // destroyed.
        for (const auto& g : trail->ghostList)
            if (g) out.push_back(g.Get());
        return out;
    }
    int LiveGhosts() const {
        int n = 0;
        // Searches the world by name instead of using the trail's list, so a ghost that was
        // dropped from the list but never destroyed still counts. Ghosts already marked for
        // destruction are left out.
        for (const engine::Object* o : world.AllObjects()) n += o->Name() == "Runner - GhostSprite" && !o->IsPendingDestroy();
        return n;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Moving before each step puts every ghost at its own place, 0.1 apart.
            hero->GetTransform().Translate({0.1f, 0, 0});
            world.Step(effects_test::kFrame);
        }
    }
};

struct TrailCase {
    // A ghost comes every spacing + 1 frames, up to trailSize: spacing 2 over 9 frames gives 9 / 3
    // = 3, while spacing 1 over 100 frames would give 50 and is capped at 5.
    int trailSize, spacing, frames, expectedCount;
};

class GhostTrailTest : public testing::TestWithParam<TrailCase> {};

TEST_P(GhostTrailTest, OneGhostEverySpacingPlusOneFramesUpToTheTrailSize) {
    Runner r;
    r.trail->trailSize = GetParam().trailSize;
    r.trail->spacing = GetParam().spacing;
    r.trail->allowGhost = true;
    r.Run(GetParam().frames);
    EXPECT_EQ(r.trail->ghostList.size(), static_cast<size_t>(GetParam().expectedCount));
    EXPECT_EQ(r.LiveGhosts(), GetParam().expectedCount) << "trimmed ghosts are destroyed";
}

INSTANTIATE_TEST_SUITE_P(Effects, GhostTrailTest, testing::Values(
    TrailCase{20, 0, 1, 1}, TrailCase{20, 0, 10, 10}, TrailCase{20, 0, 20, 20}, TrailCase{20, 0, 200, 20},
    TrailCase{20, 2, 9, 3}, TrailCase{5, 1, 100, 5}, TrailCase{3, 0, 50, 3}));

TEST(GhostTrail, EachGhostLivesTrailSizeFrames) {
    Runner r;
    r.trail->trailSize = 4;
    r.trail->allowGhost = true;
    r.Run(1);
    // A handle is kept, not a pointer, so it can still be tested after the ghost is destroyed.
    engine::Ref<engine::Object> first = r.trail->ghostList.front();
    r.Run(3);
    EXPECT_TRUE(first) << "still one of the 4";
    r.Run(2);  // the fifth ghost pushes the first out; it is gone at the frame's end
    EXPECT_FALSE(first);
}

TEST(GhostTrail, FadesFromNearlyTheStartingAlphaToNothing) {
    Runner r;
    r.trail->allowGhost = true;
    // More frames than the default trail size of 20, so the trail is full and old ghosts have
    // already been replaced.
    r.Run(30);
    const auto ghosts = r.Ghosts();
    ASSERT_EQ(ghosts.size(), 20u);
    const float alpha = 100 / 255.0f;
    const auto alphaOf = [](const engine::Object* g) { return g->GetComponent<engine::SpriteRenderer>()->color.a; };
    // Each place in the trail costs one twentieth of the starting alpha, and the newest has
    // already lost one: about 0.392 * 19 / 20 = 0.373.
    EXPECT_NEAR(alphaOf(ghosts.back()), alpha * 19 / 20, 1e-5f) << "newest";
    EXPECT_NEAR(alphaOf(ghosts.front()), 0, 1e-5f) << "oldest";
    for (size_t i = 1; i < ghosts.size(); ++i) EXPECT_GT(alphaOf(ghosts[i]), alphaOf(ghosts[i - 1]));
}

TEST(GhostTrail, TheOverrideFadesByItsDivisor) {
    Runner r;
    r.trail->trailSize = 4;
    r.trail->colorAlphaOverride = true;
    r.trail->alphaFluctuationOverride = 0.8f;
    // Each step is 0.8 / 8 = 0.1. As the divisor is larger than the trail size, the oldest ghost
    // does not reach zero.
    r.trail->alphaFluctuationDivisor = 8;
    r.trail->allowGhost = true;
    r.Run(4);
    const auto ghosts = r.Ghosts();
    ASSERT_EQ(ghosts.size(), 4u);
    for (size_t i = 0; i < 4; ++i)  // newest 0.7, then 0.6, 0.5, oldest 0.4
        EXPECT_NEAR(ghosts[i]->GetComponent<engine::SpriteRenderer>()->color.a, 0.4f + 0.1f * static_cast<float>(i), 1e-5f);
}

TEST(GhostTrail, MaterialsGoInGroupsFromTheNewestInSceneOrder) {
    // Four ghosts over two materials make groups of two. The newest pair takes the first material,
    // so in the oldest-first list Additive comes last.
    Runner r([](GhostSprites& t, engine::Object&) { t.ghostMaterial = {engine::Material::Additive, engine::Material::White}; });
    r.trail->trailSize = 4;
    r.trail->allowGhost = true;
    r.Run(4);
    const auto ghosts = r.Ghosts();
    ASSERT_EQ(ghosts.size(), 4u);
    const engine::Material expected[] = {engine::Material::White, engine::Material::White, engine::Material::Additive, engine::Material::Additive};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ghosts[i]->GetComponent<engine::SpriteRenderer>()->material, expected[i]) << "ghost " << i;
}

TEST(GhostTrail, GhostsCopyTheSpriteAndStepBackInDepthAndOrder) {
    Runner r([](GhostSprites& t, engine::Object& hero) {
        // The mirrored scale is there for the last check: -1 from the source times -1 from the
        // object gives 1.
        hero.GetTransform().SetLocalScale({-1, 1, 1});
        t.trailSize = 3;
        t.ghostSpriteSortingOrder = 10;
    });
    r.trail->allowGhost = true;
    r.Run(3);
    const auto ghosts = r.Ghosts();
    ASSERT_EQ(ghosts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto* sr = ghosts[i]->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(ghosts[i]->Name(), "Runner - GhostSprite");
        EXPECT_EQ(sr->sprite.path, "Art/Runner");
        EXPECT_TRUE(sr->flipX);
        EXPECT_EQ(sr->sortingLayer, "Player");
        EXPECT_EQ(sr->sortingOrder, 10 - 3 + static_cast<int>(i)) << "orders 7, 8, 9";
        // The depth grows by 0.0001 from each ghost to the next newer one, starting at 0 for the
        // oldest.
        EXPECT_FLOAT_EQ(ghosts[i]->GetTransform().Position().z, static_cast<float>(i) * 0.0001f);
    }
    EXPECT_FLOAT_EQ(ghosts[0]->GetTransform().Position().x + 0.2f, ghosts[2]->GetTransform().Position().x) << "laid where the runner was";
    EXPECT_FLOAT_EQ(ghosts[0]->GetTransform().LocalScale().x, 1) << "the source's scale times the object's";
}

TEST(GhostTrail, SwitchingOffOrDestroyingRemovesTheWholeTrail) {
    Runner r;
    r.trail->allowGhost = true;
    r.Run(8);
    r.trail->SetAllowGhost(false);
    r.Run(1);
    EXPECT_TRUE(r.trail->ghostList.empty());
    EXPECT_EQ(r.LiveGhosts(), 0);

    r.trail->allowGhost = true;
    r.Run(8);
    // Only the trail component is destroyed; the runner stays and Run can still move it. From here
    // r.trail must not be used, which is why LiveGhosts, which reads the world, does the check.
    r.world.Destroy(r.trail);
    r.Run(1);
    EXPECT_EQ(r.LiveGhosts(), 0);
}

TEST(GhostTrail, TheSwitchAnswersByName) {
    Runner r;
    // The method is found by its name as a string, so renaming it would break callers without a
    // compile error.
    r.hero->SendMessage("SetAllowGhost", true);
    r.Run(2);
    EXPECT_EQ(r.LiveGhosts(), 2);
    r.hero->SendMessage("SetAllowGhost", false);
    r.Run(1);
    EXPECT_EQ(r.LiveGhosts(), 0);
}

TEST(GhostTrail, SettersRefuseValuesOutOfRange) {
    Runner r;
    // A refused value leaves the old one in place and is not clamped: 21 keeps spacing at 0, not
    // 20. The calls further down show that 20, 2 and 1 are accepted.
    r.trail->Spacing(21);
    r.trail->Spacing(-1);
    r.trail->TrailSize(1);
    r.trail->ZAnchor(0);
    EXPECT_EQ(r.trail->spacing, 0);
    EXPECT_EQ(r.trail->trailSize, 20);
    EXPECT_EQ(r.trail->zAnchor, -1);
    r.trail->Spacing(20);
    r.trail->TrailSize(2);
    r.trail->ZAnchor(1);
    EXPECT_EQ(r.trail->spacing, 20);
    EXPECT_EQ(r.trail->trailSize, 2);
    EXPECT_EQ(r.trail->zAnchor, 1);
}

TEST(GhostTrail, OnMotionOnlyAStillBodyEatsItsTrail) {
    Runner r([](GhostSprites& t, engine::Object& hero) {
        hero.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        t.renderOnMotion = true;
    });
    auto* body = r.hero->GetComponent<engine::Rigidbody2D>();
    // The body was added in setup, before the trail started, and the trail has noticed it.
    ASSERT_TRUE(r.trail->hasRigidBody2D);
    r.trail->allowGhost = true;
    body->SetVelocity({3, 0});
    r.Run(5);
    ASSERT_EQ(r.trail->ghostList.size(), 5u);
    // Run still shifts the transform each frame, so the trail has to judge motion by the body's
    // velocity, not by the change in position.
    body->SetVelocity({0, 0});
    r.Run(2);
    EXPECT_EQ(r.trail->ghostList.size(), 3u) << "each still frame removes the oldest";
}

TEST(GhostTrail, KillSwitchStopsItForGood) {
    Runner r;
    r.trail->allowGhost = true;
    r.Run(5);
    r.trail->KillSwitchEngage();
    // allowGhost is not touched again by the test, yet no new ghosts may appear.
    r.Run(5);
    EXPECT_EQ(r.LiveGhosts(), 0);
}

TEST(GhostTrail, ClearTrailShortensItToTwo) {
    Runner r;
    // Put in by hand so that ClearTrail has something to empty.
    r.trail->spritePositions = {{1, 2, 3}};
    r.trail->ClearTrail();
    EXPECT_EQ(r.trail->trailSize, 2);
    EXPECT_TRUE(r.trail->spritePositions.empty());
    r.trail->allowGhost = true;
    r.Run(6);
    EXPECT_EQ(r.LiveGhosts(), 2);
}

struct Rock {
    engine::World world;
    engine::Object* rock = nullptr;
    ShakingHelper* shake = nullptr;
    Rock() {
        rock = world.CreateObject("Rock");
        rock->GetTransform().SetPosition({2, 3, 0});
        rock->GetTransform().SetEulerAngles({0, 0, 30});
        shake = rock->AddComponent<ShakingHelper>();
        // Lets the helper start before a test asks for a shake.
        Frames(world, 1);
    }
};

TEST(ShakingHelper, JittersWithinTheIntensityAndDiesAwayInTenFrames) {
    Rock r;
    r.shake->DoShake(false);
    for (int frame = 0; frame < 10; ++frame) {
        // Read before the step, because the step lowers it; the offset must be held against the
        // intensity that produced it.
        const float intensity = r.shake->ShakeIntensity;
        Frames(r.world, 1);
        const engine::Vec3 d = r.rock->GetTransform().Position() - engine::Vec3{2, 3, 0};
        EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), intensity + 1e-5f);
        const engine::Quat q = r.rock->GetTransform().Rotation();
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-4f) << "normalised";
    }
    EXPECT_LE(r.shake->ShakeIntensity, 1e-5f);
    Frames(r.world, 2);  // a rounding crumb of intensity may take one more frame
    EXPECT_FALSE(r.shake->Shaking);
}

TEST(ShakingHelper, TheRotationWobblesAroundTheOriginal) {
    Rock r;
    // Two fields differ only in the case of their first letter: shakeIntensity is the setting made
    // before a shake, and ShakeIntensity is the running value that dies away.
    r.shake->shakeIntensity = 1;
    r.shake->wide = 0.2f;
    r.shake->DoShake(false);
    bool moved = false;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(r.world, 1);
        const float z = r.rock->GetTransform().EulerAngles().z;
        // The wobble may pass close to 30 degrees in a given frame, so one clear deviation in five
        // frames is enough.
        moved |= std::fabs(z - 30) > 0.5f;
    }
    EXPECT_TRUE(moved);
}

TEST(ShakingHelper, ALoopGoesOnUntilStoppedAndASecondShakeWaits) {
    Rock r;
    r.shake->DoShake(true);
    // Four times the ten frames a single shake lasts, so only a loop can still be running.
    Frames(r.world, 40);
    EXPECT_TRUE(r.shake->Shaking);
    // Had the second shake been accepted, it would have cleared isLoop.
    r.shake->shakeIntensity = 5;
    r.shake->DoShake(false);  // ignored while shaking
    EXPECT_TRUE(r.shake->isLoop);
    r.shake->StopShake();
    // Stopping lets the shake die away over its usual ten frames; two more cover rounding.
    Frames(r.world, 12);
    EXPECT_FALSE(r.shake->Shaking);
    EXPECT_LE(r.shake->ShakeIntensity, 1e-5f);
    const engine::Vec3 still = r.rock->GetTransform().Position();
    Frames(r.world, 5);
    EXPECT_EQ(r.rock->GetTransform().Position().x, still.x) << "at rest";
}

TEST(ShakingHelper, DisablingEndsTheLoop) {
    Rock r;
    r.shake->DoShake(true);
    Frames(r.world, 3);
    r.shake->SetEnabled(false);
    // No frame runs in between, so disabling has to clear both flags at once.
    EXPECT_FALSE(r.shake->Shaking);
    EXPECT_FALSE(r.shake->isLoop);
}

TEST(ShakingHelper, ShakesAnotherTargetAndOnStart) {
    engine::World world;
    engine::Object* holder = world.CreateObject("Holder");
    engine::Object* stone = world.CreateObject("Stone");
    // Inactive while its fields are set, so that the helper starts with the target and playOnStart
    // already in place.
    holder->SetActive(false);
    auto* shake = holder->AddComponent<ShakingHelper>();
    shake->Target = stone;
    shake->playOnStart = true;
    holder->SetActive(true);
    Frames(world, 2);
    EXPECT_TRUE(shake->Shaking);
    EXPECT_NE(stone->GetTransform().Position().x, 0);
    EXPECT_EQ(holder->GetTransform().Position().x, 0);
}

}  // namespace
