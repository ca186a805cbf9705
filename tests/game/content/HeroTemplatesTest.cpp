// The three hero templates, their shared animator and their effects, loaded from the assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ObjectPoolList.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "support/LogCapture.h"
#include "support/SceneTest.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;

// Checks the shipped hero templates against the values, references, sounds, animator and effects
// the game expects, by loading them into a test world and, in some tests, running it frame by
// frame. HeroAssets loads the project first, because layer names and resource paths depend on it,
// and the other fixtures build on it. Tests that only read values use the template itself, while
// those that move or animate a hero instantiate a copy. The Hero and EffectCase rows feed the
// parameterised tests, so a new hero or effect is covered by adding a row. A LogCapture opened
// before a load, read through Errors, turns complaints into failures.
constexpr float kFrame = 1 / 60.0f;
const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

// The real project: resources and layer names.
class HeroAssets : public testing_support::SceneTest {
protected:
    HeroAssets() {
        // Lives only until the constructor ends, so what is logged while the project loads stays
        // out of the captures the tests open later.
        LogCapture quiet;
        engine::LoadProject(world, kAssets / "scenes.json");
        engine::Resources::SetRoot(kAssets / "resources");
    }

    // Load errors, leaving out the sound clips the synthesizer renders at build time.
    static std::string Errors(const LogCapture& log) {
        // Each kept message goes on its own indented line, so an empty string means a clean load
        // and a failed comparison prints the whole list. A message that mentions "Sound/" is
        // dropped whatever its level.
        std::string out;
        for (const auto& e : log.entries)
            if (e.level != engine::LogLevel::Info && e.message.find("Sound/") == std::string::npos)
                out += "\n  " + e.message;
        return out;
    }

};

// One row of expected values, written out by hand so that a change to a template shows up as a
// failure here. Heights are in tiles, times in seconds.
struct Hero {
    const char* path;
    int id;
    float maxJumpHeight;
    float minJumpHeight;
    float timeToJumpApex;
    float moveSpeed;
    int numberOfJumpMax;
    bool allowSlideWall;
    DoggeType doggeType;
    bool doggeCanMakeDamage;
    bool unlimitedDogge;
    int maxHealth;
};

const Hero kHeroes[] = {
    {"Characters/Balanced", 1, 3.4f, 1.2f, 0.38f, 6, 2, true, DoggeType::OverObject, true, true, 100},
    {"Characters/Swift", 2, 3.7f, 1.3f, 0.35f, 6.8f, 3, true, DoggeType::OverObject, true, true, 80},
    {"Characters/Heavy", 3, 3.2f, 1, 0.38f, 5.6f, 2, true, DoggeType::HitObject, false, false, 150},
};

// googletest builds a fresh fixture for each test and row, so a floor or hero created for one row
// is not there for the next.
class HeroTemplate : public HeroAssets, public testing::WithParamInterface<Hero> {};

// Reads the template as loaded, without instantiating it or stepping the world.
TEST_P(HeroTemplate, LoadsCleanlyAsATaggedHeroOnThePlayerLayer) {
    LogCapture log;
    const engine::Object* hero = engine::LoadTemplate(world, GetParam().path);
    ASSERT_NE(hero, nullptr);
    // Checked before the fields, so a failure further down can be read next to the load errors
    // that may explain it.
    EXPECT_EQ(Errors(log), "");
    EXPECT_EQ(hero->Tag(), "Player");
    EXPECT_EQ(world.Layers().LayerToName(hero->Layer()), "Player");
    const Player* player = hero->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ID, GetParam().id);
    EXPECT_EQ(player->maxHealth, GetParam().maxHealth);
    EXPECT_FLOAT_EQ(player->moveSpeed, GetParam().moveSpeed);
    EXPECT_EQ(player->numberOfJumpMax, GetParam().numberOfJumpMax);
    EXPECT_EQ(player->allowSlideWall, GetParam().allowSlideWall);
    EXPECT_EQ(player->doggeType, GetParam().doggeType);
    EXPECT_EQ(player->doggeCanMakeDamage, GetParam().doggeCanMakeDamage);
    EXPECT_EQ(player->unlimitedDogge, GetParam().unlimitedDogge);
    // Masks are compared whole: a missing layer fails, and so does an extra one.
    EXPECT_EQ(player->wallLayer, world.Layers().GetMask({"Ground"}));
    EXPECT_TRUE(player->allowMeleeAttack && player->allowRangeAttack);
}

// Instantiating must turn references within the template into references within the copy. One left
// pointing at the template would have the template's root, not this hero's transform, and would
// follow an object that never moves with the hero.
TEST_P(HeroTemplate, ItsReferencesPointInsideTheCopyAndAtThePooledEffects) {
    LogCapture log;
    const engine::Object* templ = engine::LoadTemplate(world, GetParam().path);
    ASSERT_NE(templ, nullptr);
    engine::Object* hero = world.Instantiate(*templ, engine::Vec3{0, 0.7f, 0}, engine::Quat{});
    const Player& player = *hero->GetComponent<Player>();
    for (const auto* point : {&player.centerPoint, &player.checkWallUp, &player.checkWallDown}) {
        ASSERT_TRUE(*point);
        EXPECT_EQ(&(*point)->Root(), &hero->GetTransform());
    }
    ASSERT_TRUE(player.imageCharacterSprite);
    EXPECT_EQ(player.imageCharacterSprite->GetObject().Name(), "Body");
    const Controller2D* controller = hero->GetComponent<Controller2D>();
    ASSERT_NE(controller, nullptr);
    // Compared with the copy's own collider, for the same reason as the points above.
    EXPECT_EQ(controller->boxcollider.Get(), hero->GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(controller->collisionMask, world.Layers().GetMask({"Ground", "Platform"}));
    ASSERT_NE(hero->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(hero->GetComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Kinematic);
    // Every hero shares the effect templates, so the pool list stays short.
    auto& library = world.GetSystem<engine::TemplateLibrary>();
    // PathOf names the template a reference leads to, so equal paths for the three heroes mean one
    // shared template instead of a copy per hero.
    EXPECT_EQ(library.PathOf(player.JumpEffect.Get()), "Effects/JumpDust");
    EXPECT_EQ(library.PathOf(player.landingFX.Get()), "Effects/LandingDust");
    EXPECT_EQ(library.PathOf(player.HurtEffect.Get()), "Effects/HurtFlash");
    // Only checked for being set, because the respawn burst comes in more than one variant and has
    // no single path to compare with.
    EXPECT_TRUE(player.respawnFX);
    EXPECT_EQ(Errors(log), "");
}

TEST_P(HeroTemplate, EverySoundFieldNamesTheAgreedClip) {
    const Player& p = *engine::LoadTemplate(world, GetParam().path)->GetComponent<Player>();
    // Reduces clips to their paths. The vectors are then compared by length and order, so a clip
    // added, dropped or moved fails.
    auto paths = [](const std::vector<Player::Clip>& clips) {
        std::vector<std::string> out;
        for (const auto& c : clips) out.push_back(c.path);
        return out;
    };
    using List = std::vector<std::string>;
    // The parentheses around the list are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would split the macro's arguments.
    EXPECT_EQ(paths(p.jumpSound), (List{"Sound/pl_jump_1", "Sound/pl_jump_2", "Sound/pl_jump_3"}));
    EXPECT_EQ(paths(p.meleeVocalSound), (List{"Sound/pl_vo_attack_1", "Sound/pl_vo_attack_2"}));
    EXPECT_EQ(paths(p.rangeVocalSound), (List{"Sound/pl_vo_throw_1", "Sound/pl_vo_throw_2"}));
    EXPECT_EQ(paths(p.hurtSound), (List{"Sound/pl_hurt_1", "Sound/pl_hurt_2"}));
    EXPECT_EQ(paths(p.deadSound), (List{"Sound/pl_death_1", "Sound/pl_death_2"}));
    EXPECT_EQ(p.landSound.path, "Sound/pl_land");
    EXPECT_EQ(p.fb_sound.path, "Sound/pl_hard_land");
    EXPECT_EQ(p.wallSlideSound.path, "Sound/pl_wallslide_loop");
    EXPECT_EQ(p.soundDogge.path, "Sound/pl_dodge");
    EXPECT_EQ(p.respawnSound.path, "Sound/pl_respawn");
    EXPECT_EQ(p.godSoundKeep.path, "Sound/pl_god_loop");
}

// Flat ground with its top at y = 0, the hero standing on it and playing; a held jump from
// there peaks at the template's maxJumpHeight (frame-stepped, a little under: about half a
// frame's rise at the take-off speed, some 0.18 tiles for the quickest jump).
TEST_P(HeroTemplate, AHeldJumpPeaksAtItsJumpHeight) {
    engine::Object* floor = world.CreateObject("Floor");
    floor->SetLayer(world.Layers().NameToLayer("Ground"));
    // The box is 1 high and centred on -0.5, which puts its top at y = 0.
    floor->GetTransform().SetPosition(engine::Vec2{0, -0.5f});
    floor->AddComponent<engine::BoxCollider2D>()->size = {40, 1};
    world.CreateObject("GameManager")->AddComponent<GameManager>()->groundLayer = world.Layers().GetMask({"Ground"});
    engine::Object* hero = world.Instantiate(*engine::LoadTemplate(world, GetParam().path), engine::Vec3{0, 0.7f, 0}, engine::Quat{});
    Player& player = *hero->GetComponent<Player>();
    // Lets the hero settle on the floor before play starts, so that the start height read below is
    // its resting height and not a point in a fall.
    Frames(10);
    player.IPlay();
    const float start = hero->GetTransform().Position().y;
    // Nothing releases the jump afterwards, which makes it a held one.
    player.Jump();
    float peak = start;
    // 60 steps make one second, well past the longest time to the apex, 0.38 s or about 23 frames.
    // The height is sampled after every step because the peak lasts only a moment.
    for (int i = 0; i < 60; ++i) {
        world.Step(kFrame);
        peak = std::max(peak, hero->GetTransform().Position().y);
    }
    // Under constant gravity the take-off speed is twice the height over the time to the apex. For
    // Swift that is 2 x 3.7 / 0.35, about 21.1 tiles a second, and half a frame of it is 0.176
    // tiles, just inside the 0.2 allowed.
    EXPECT_NEAR(peak - start, GetParam().maxJumpHeight, 0.2f);
    // The check above would also accept a jump 0.2 too high. This one closes that side, leaving
    // only rounding, so a hero cannot reach ledges beyond its stated height.
    EXPECT_LE(peak - start, GetParam().maxJumpHeight + 1e-3f);
}

// Names each case after the last part of its path, "Characters/Balanced" giving "Balanced", since
// a slash is not allowed in a googletest parameter name.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroTemplate, testing::ValuesIn(kHeroes),
                         [](const auto& info) { return std::filesystem::path(info.param.path).filename().string(); });

// The hero the levels and their play-throughs were made with: Player's defaults but for its
// brisker run, jump, wall jumps and dodge, with two jumps and wall slides, a 0.7 x 1.4 box at
// its centre, standing at (0, 0.7).
TEST_F(HeroAssets, TheFirstHeroMovesAsTheLevelsWereMadeFor) {
    const engine::Object& hero = *engine::LoadTemplate(world, "Characters/Balanced");
    const Player& p = *hero.GetComponent<Player>();
    // A bare Player supplies the defaults, so those rows follow a change made in the class, while
    // the rows with numbers stay fixed to what the levels need.
    const Player defaults;
    struct Field {
        const char* name;
        float value, expected;
    };
    // Whole numbers, flags and the dodge type are cast to float so that one table and one
    // comparison serve them all.
    const Field fields[] = {
        {"moveSpeed", p.moveSpeed, 6},
        {"accelerationTimeAirborne", p.accelerationTimeAirborne, defaults.accelerationTimeAirborne},
        {"accelerationTimeGrounded", p.accelerationTimeGrounded, defaults.accelerationTimeGrounded},
        {"maxJumpHeight", p.maxJumpHeight, 3.4f},
        {"minJumpHeight", p.minJumpHeight, 1.2f},
        {"timeToJumpApex", p.timeToJumpApex, 0.38f},
        {"numberOfJumpMax", static_cast<float>(p.numberOfJumpMax), 2},
        {"allowSlideWall", static_cast<float>(p.allowSlideWall), 1},
        {"wallSlideJumpUp", static_cast<float>(p.wallSlideJumpUp), static_cast<float>(defaults.wallSlideJumpUp)},
        {"wallJumpClimb.x", p.wallJumpClimb.x, 5},
        {"wallJumpClimb.y", p.wallJumpClimb.y, 13.5f},
        {"wallJumpOff.x", p.wallJumpOff.x, 8.5f},
        {"wallJumpOff.y", p.wallJumpOff.y, 6.7f},
        {"wallLeap.x", p.wallLeap.x, 11},
        {"wallLeap.y", p.wallLeap.y, 13.5f},
        {"wallStickTime", p.wallStickTime, defaults.wallStickTime},
        {"fb_useFallingDown", static_cast<float>(p.fb_useFallingDown), static_cast<float>(defaults.fb_useFallingDown)},
        {"fd_TimeToActive", p.fd_TimeToActive, defaults.fd_TimeToActive},
        {"fd_timeIdle", p.fd_timeIdle, defaults.fd_timeIdle},
        {"speedDogge", p.speedDogge, 24},
        {"timeDogge", p.timeDogge, defaults.timeDogge},
        {"unlimitedDogge", static_cast<float>(p.unlimitedDogge), static_cast<float>(defaults.unlimitedDogge)},
        {"doggeConsume", p.doggeConsume, defaults.doggeConsume},
        {"doggeDamage", static_cast<float>(p.doggeDamage), static_cast<float>(defaults.doggeDamage)},
        {"doggeType", static_cast<float>(p.doggeType), static_cast<float>(defaults.doggeType)},
        {"position.x", hero.GetTransform().Position().x, 0},
        {"position.y", hero.GetTransform().Position().y, 0.7f},
    };
    // EXPECT rather than ASSERT, so one run lists every field that differs, by name.
    for (const Field& f : fields) EXPECT_FLOAT_EQ(f.value, f.expected) << f.name;
    const auto* box = hero.GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (engine::Vec2{0.7f, 1.4f}));
    EXPECT_EQ(box->offset, (engine::Vec2{0, 0}));
    EXPECT_FALSE(box->isTrigger);
}

// The controller every hero runs: each parameter the hero's code sets, of the type it sets.
TEST_F(HeroAssets, TheAnimatorDefinesEveryParameterAndStateTheHeroUses) {
    LogCapture log;
    auto machine = engine::AnimatorController::Load("Animation/Heroes/Hero");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(Errors(log), "");
    using T = engine::AnimatorParameterType;
    const std::pair<const char*, T> parameters[] = {
        {"speed", T::Float},       {"height_speed", T::Float},  {"isGrounded", T::Bool}, {"isWall", T::Bool},
        {"isDoggingSkill", T::Bool}, {"isDogging", T::Bool},     {"combo_", T::Int},      {"doubleJump", T::Trigger},
        {"sitDown", T::Trigger},   {"range_attack", T::Trigger}, {"finish", T::Trigger},  {"hurt", T::Trigger},
        {"dead", T::Trigger},      {"reset", T::Trigger},
    };
    for (auto [name, type] : parameters) {
        const int index = machine->FindParameter(name);
        // Must stop the test: the index is used on the next line, and a negative one would read
        // outside the vector.
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(machine->parameters[index].type, type) << name;
    }
    for (const char* state : {"Idle", "Run", "JumpUp", "Fall", "DoubleJump", "WallSlide", "Dodge", "HardLanding",
                              "Sword1", "Sword2", "Throw", "Hurt", "Dead", "Victory"}) {
        const int index = machine->FindState(state);
        ASSERT_GE(index, 0) << state;
        EXPECT_NE(machine->states[index].clip, nullptr) << state << " plays no clip";
    }
    // The default state is stored as an index into the states, so it is compared through its name,
    // which survives a reordering.
    EXPECT_EQ(machine->states[machine->defaultState].name, "Idle");
}

// An animator on a loaded hero, driven the way the hero's code drives it.
class HeroAnimator : public HeroAssets {
protected:
    // The player is switched off right after it is created, before a frame runs, so it has no
    // chance to write parameters of its own.
    HeroAnimator() {
        hero = world.Instantiate(*engine::LoadTemplate(world, "Characters/Balanced"), engine::Vec3{}, engine::Quat{});
        animator = hero->GetComponent<engine::Animator>();
        hero->GetComponent<Player>()->SetEnabled(false);  // the tests set the parameters themselves
    }
    engine::Object* hero = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(HeroAnimator, ResetBringsTheHeroBackFromAnyStateToIdle) {
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->IsInitialised());
    // One animator goes through all the states in turn, so each round starts from the Idle the
    // previous one returned to.
    for (const char* state : {"Dead", "Victory", "HardLanding", "Hurt", "Throw"}) {
        animator->Play(state);
        Frames(2);
        // Proves the state holds by itself for two frames. Had it already fallen back to Idle, the
        // check after the reset would pass without the trigger doing anything.
        ASSERT_EQ(animator->CurrentStateName(), state);
        animator->SetTrigger("reset");
        Frames(1);
        EXPECT_EQ(animator->CurrentStateName(), "Idle") << "from " << state;
    }
}

// The switch to Sword2 comes about 14 frames in, while ComboEnd is due at frame 24, so only a
// transition that does not wait for the end of the clip can pass.
TEST_F(HeroAnimator, TheSecondSwingChainsBeforeTheFirstEnds) {
    animator->SetBool("isGrounded", true);
    animator->SetInteger("combo_", 1);
    Frames(2);
    ASSERT_EQ(animator->CurrentStateName(), "Sword1");
    Frames(12);  // 0.2 s in, before Sword1's ComboEnd at 0.4 s
    animator->SetInteger("combo_", 2);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Sword2");
    animator->SetInteger("combo_", 0);  // what ComboEnd does
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// The swing's events reach the sword: its end sets "combo_" back to 0 and the hero stands again.
TEST_F(HeroAnimator, SwingEventsReachTheSwordAndEndTheCombo) {
    LogCapture log;
    animator->SetInteger("combo_", 1);
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Sword1");
    // With the two frames above this makes 40, about 0.67 s, well past the ComboEnd at 0.4 s. The
    // test never sets "combo_" back itself, so the 0 below has to come from the swing's event.
    Frames(38);
    EXPECT_EQ(animator->GetInteger("combo_"), 0);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Unlike the Errors checks, this counts messages about sounds too.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u) << Errors(log);
}

// The clip's length and the player's hold time are set in different places, so this ties them
// together to within 0.05 s, or three frames. Change one and the other has to follow.
TEST_F(HeroAnimator, TheHardLandingLastsAboutTheHoldAfterIt) {
    const std::optional<float> length = animator->ClipLength("HardLanding");
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, hero->GetComponent<Player>()->fd_timeIdle, 0.05f);
}

// The gameplay scene's preload list holds every effect the heroes take from the pool.
TEST_F(HeroAssets, ThePlayingSceneListsTheHeroesPooledEffects) {
    auto& library = world.GetSystem<engine::TemplateLibrary>();
    LogCapture log;
    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    const auto* list = world.FindObjectOfType<engine::ObjectPoolList>();
    ASSERT_NE(list, nullptr);
    std::map<std::string, int> counts;
    // Keyed by template path. If the list names a template twice, the later count replaces the
    // earlier one.
    for (const auto& entry : list->templates) counts[library.PathOf(entry.source.Get())] = entry.count;
    for (const auto& [path, count] : std::map<std::string, int>{
             {"Effects/JumpDust", 4}, {"Effects/LandingDust", 4}, {"Effects/HurtFlash", 3},
             {"Combat/Dart", 10}, {"Combat/PowerDart", 10}, {"Combat/SwordSpark", 4}, {"Combat/DartSpark", 8}})
        EXPECT_EQ(counts[path], count) << path;
    const Player* hero = world.FindObjectOfType<Player>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetObject().Name(), "Player");
    EXPECT_EQ(hero->ID, 1);
    // Goes beyond the list: the pool has to hand out an object for the very reference the scene's
    // hero holds.
    EXPECT_NE(world.Pool().Take(*hero->JumpEffect, false), nullptr);
}

// The effects as shipped: pooled ones switch off after their time, the respawn burst goes.
struct EffectCase {
    const char* path;
    // In seconds, turned into frames at 60 a second by the test.
    float lifetime;
    // Decides how the effect must end: a pooled one is switched off and kept for reuse, any other
    // is destroyed.
    bool pooled;
};

class HeroEffect : public HeroAssets, public testing::WithParamInterface<EffectCase> {};

TEST_P(HeroEffect, RemovesItselfAfterItsTime) {
    LogCapture log;
    const engine::Object* templ = engine::LoadTemplate(world, GetParam().path);
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(Errors(log), "");
    // Counted after the template is loaded and before the effect is created, so whatever comes
    // into the world with the effect has to be gone again at the end.
    const size_t before = world.AllObjects().size();
    engine::Object* fx = nullptr;
    if (GetParam().pooled) {
        // Exactly one copy is preloaded, so that the last check can tell reuse from a second
        // object.
        world.Pool().Preload(*templ, 1);
        fx = world.Pool().Take(*templ, true);
    } else {
        fx = world.Instantiate(*templ, engine::Vec3{1, 2, 0}, engine::Quat{});
    }
    // The handle turns false once the object is destroyed, while the plain pointer would dangle,
    // so the handle is tested before fx is used.
    engine::Ref<engine::Object> handle = fx;
    const int frames = static_cast<int>(GetParam().lifetime * 60);
    // Looks three frames before the end and, after six more, three frames past it. For 0.6 s, or
    // 36 frames, the effect must still be on at frame 33 and gone by frame 39.
    Frames(frames - 3);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(fx->ActiveSelf());
    Frames(6);
    if (GetParam().pooled) {
        ASSERT_TRUE(handle);
        EXPECT_FALSE(fx->ActiveSelf());
        // Getting the same pointer back shows that switching itself off is enough to return the
        // effect to the pool.
        EXPECT_EQ(world.Pool().Take(*templ, true), fx) << "the pool hands it out again";
    } else {
        EXPECT_FALSE(handle);
        EXPECT_EQ(world.AllObjects().size(), before) << "the variant goes with it";
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroEffect,
                         testing::Values(EffectCase{"Effects/JumpDust", 0.6f, true}, EffectCase{"Effects/LandingDust", 0.6f, true},
                                         EffectCase{"Effects/HurtFlash", 0.4f, true}, EffectCase{"Effects/RespawnBurst", 2, false},
                                         EffectCase{"Effects/RespawnBurstSwift", 2, false},
                                         EffectCase{"Effects/RespawnBurstHeavy", 2, false}),
                         [](const auto& info) { return std::filesystem::path(info.param.path).filename().string(); });

}  // namespace
