// What the player sees and hears at the level's markers: the checkpoint's lantern lights with a
// chime when the hero takes it, the finish flag turns gold with a fanfare; each once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "audio/SoundManager.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioTestKit.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameflow/GameManager.h"
#include "gameflow/GlobalValue.h"
#include "level/Checkpoint.h"
#include "level/GameFinishFlag.h"
#include "physics/Controller2D.h"
#include "player/Player.h"
#include "support/HeroAnimator.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

using Clip = SoundManager::Clip;

// Checks the picture swap and the sound of checkpoints and finish flags, first on markers built in
// code and then on the shipped templates. The built markers get a generated chime of constant
// level, so the mixed output tells whether it plays and how loudly. Their tests call the trigger
// handlers directly instead of moving bodies through the physics. The shipped templates are only
// loaded and inspected, to show that their pictures load and their sounds have a source.
constexpr float kChime = 0.4f;  // the constant level of the test's chime
constexpr float kTolerance = 1e-3f;

// A playing hero, the flow manager and the audio manager, with a chime and a "lit" picture in
// the resources folder.
class MarkerFeedback : public audio_test::AudioWorld {
protected:
    // The chime and the picture are written before any marker refers to them. The managers and the
    // hero then get one frame before StartGame is called through GameManager::Instance.
    MarkerFeedback() {
        engine::Art::InstallAssetLoader();
        engine::Prefs::SetStore(nullptr);
        // These flags are static, so they are set here rather than left as an earlier test had
        // them.
        GlobalValue::isSound = GlobalValue::isMusic = true;
        MakeWav("Sound/chime", {48000, 1, 48000, audio_test::WavFormat::S16, audio_test::Level(kChime)});
        std::filesystem::create_directories(folder.Path() / "Art");
        std::ofstream(folder.Path() / "Art/Lit.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#ffd23f"/></svg>)";
        world.CreateObject("Sound")->AddComponent<SoundManager>();
        world.CreateObject("GameManager")->AddComponent<GameManager>();
        engine::Object* o = world.CreateObject("Hero");
        heroBox = o->AddComponent<engine::BoxCollider2D>();
        heroBox->size = {1, 2};
        o->AddComponent<Controller2D>();
        o->AddComponent<engine::Animator>()->SetController(testing_support::HeroAnimatorController());
        hero = o->AddComponent<Player>();
        Frames(1);
        GameManager::Instance->StartGame();
        hero->isPlaying = true;
    }
    ~MarkerFeedback() override { engine::Prefs::SetStore(nullptr); }

    // A marker with its picture on a child, as the level templates have it.
    engine::Object* Marker(const char* name, engine::SpriteRenderer*& picture) {
        // Returns the marker and hands its child's renderer back through the reference. The caller
        // adds the Checkpoint or GameFinishFlag and connects the renderer to it.
        engine::Object* marker = world.CreateObject(name);
        auto* area = marker->AddComponent<engine::BoxCollider2D>();
        area->isTrigger = true;
        picture = world.CreateObject("Picture", &marker->GetTransform())->AddComponent<engine::SpriteRenderer>();
        return marker;
    }

    engine::BoxCollider2D* heroBox = nullptr;
    Player* hero = nullptr;
};

TEST_F(MarkerFeedback, TakingACheckpointLightsItsLanternWithAChimeOnlyTheFirstTime) {
    engine::SpriteRenderer* lantern = nullptr;
    engine::Object* marker = Marker("Checkpoint", lantern);
    marker->SetTag("Checkpoint");
    auto* checkpoint = marker->AddComponent<Checkpoint>();
    checkpoint->lantern = lantern;
    checkpoint->litSprite = engine::Asset<engine::Sprite>("Art/Lit");
    checkpoint->sound = Clip("Sound/chime");
    auto& area = *marker->GetComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(checkpoint->IsLit());
    // Silence before the touch shows that the level measured later comes from the checkpoint.
    EXPECT_NEAR(MixedLevel(), 0, kTolerance);

    // A checkpoint is taken through the hero's own handler, which receives the marker's collider.
    hero->OnTriggerEnter2D(area);
    EXPECT_TRUE(checkpoint->IsLit());
    EXPECT_EQ(lantern->sprite.path, "Art/Lit");
    // The path alone would match even if the picture could not be loaded, so the loaded sprite is
    // checked too.
    EXPECT_NE(lantern->sprite.Get(), nullptr);
    EXPECT_NEAR(MixedLevel(), kChime, kTolerance);

    // A second chime over the first would raise the mix from 0.4 to about 0.8.
    hero->OnTriggerEnter2D(area);  // back through it: lit already, no second chime on top
    EXPECT_NEAR(MixedLevel(), kChime, kTolerance);
}

TEST_F(MarkerFeedback, ACheckpointTouchedBeforePlayStaysUnlit) {
    engine::SpriteRenderer* lantern = nullptr;
    engine::Object* marker = Marker("Checkpoint", lantern);
    marker->SetTag("Checkpoint");
    auto* checkpoint = marker->AddComponent<Checkpoint>();
    checkpoint->lantern = lantern;
    checkpoint->sound = Clip("Sound/chime");
    // The constructor has already set the hero playing; turning that off is what makes this touch
    // come before play.
    hero->isPlaying = false;
    hero->OnTriggerEnter2D(*marker->GetComponent<engine::BoxCollider2D>());
    EXPECT_FALSE(checkpoint->IsLit());
    EXPECT_NEAR(MixedLevel(), 0, kTolerance);
}

TEST_F(MarkerFeedback, ReachingTheFlagSwapsItsPictureWithTheFanfareOnce) {
    engine::SpriteRenderer* pennant = nullptr;
    engine::Object* marker = Marker("Flag", pennant);
    auto* flag = marker->AddComponent<GameFinishFlag>();
    flag->flag = pennant;
    flag->reachedSprite = engine::Asset<engine::Sprite>("Art/Lit");
    flag->sound = Clip("Sound/chime");
    // Unlike the checkpoint, the flag handles the touch itself, so it is given the hero's
    // collider.
    flag->OnTriggerEnter2D(*heroBox);
    EXPECT_EQ(pennant->sprite.path, "Art/Lit");
    // With the chime at 0.4 the expected mix is 0.2.
    EXPECT_NEAR(MixedLevel(), kChime * 0.5f, kTolerance);  // the flag plays its sound at half volume
    EXPECT_EQ(GameManager::Instance->State, GameManager::GameState::Finish);
}

// The shipped templates carry the feedback: an unlit and a lit picture that both load, and the
// sound the build renders from its source file.
struct ShippedMarker {
    const char* templatePath;
    const char* picture;  // the child drawing the marker
    const char* restingSprite;
    // Checkpoint and GameFinishFlag keep the renderer, the sprite and the sound in fields of
    // different names, so each row supplies functions that read them and one test body serves
    // both.
    std::function<const engine::SpriteRenderer*(const engine::Object&)> swapped;
    std::function<std::string(const engine::Object&)> swappedTo;
    std::function<std::string(const engine::Object&)> sound;
};

const ShippedMarker kShippedMarkers[] = {
    {"LevelMap/Checkpoint", "Lantern", "Art/Props/Checkpoint",
     [](const engine::Object& o) { return o.GetComponent<Checkpoint>()->lantern.Get(); },
     [](const engine::Object& o) { return o.GetComponent<Checkpoint>()->litSprite.path; },
     [](const engine::Object& o) { return o.GetComponent<Checkpoint>()->sound.path; }},
    {"LevelMap/FinishFlag", "Flag", "Art/Props/Flag",
     [](const engine::Object& o) { return o.GetComponent<GameFinishFlag>()->flag.Get(); },
     [](const engine::Object& o) { return o.GetComponent<GameFinishFlag>()->reachedSprite.path; },
     [](const engine::Object& o) { return o.GetComponent<GameFinishFlag>()->sound.path; }},
};

class ShippedMarkers : public testing::TestWithParam<ShippedMarker> {
protected:
    // The root is global, so the previous one is remembered before the switch and put back by the
    // destructor.
    ShippedMarkers() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(testing_support::AssetsDir() / "resources");
        engine::Art::Clear();
    }
    ~ShippedMarkers() override {
        engine::Art::Clear();
        engine::Resources::SetRoot(previousRoot_);
    }

    engine::World world;

private:
    std::filesystem::path previousRoot_;
};

TEST_P(ShippedMarkers, ShowAndSoundBeingReached) {
    const ShippedMarker& m = GetParam();
    // The capture starts before the template is loaded, so errors logged by the loading are
    // counted at the end.
    testing_support::LogCapture log;
    const engine::Object* marker = engine::LoadTemplate(world, m.templatePath);
    ASSERT_NE(marker, nullptr);
    const engine::SpriteRenderer* picture = m.swapped(*marker);
    ASSERT_NE(picture, nullptr) << "the picture to swap is not set";
    EXPECT_EQ(picture->GetObject().Name(), m.picture);
    EXPECT_EQ(picture->sprite.path, m.restingSprite);
    const std::string reached = m.swappedTo(*marker);
    EXPECT_NE(reached, m.restingSprite);
    // The comparison is with the placeholder because that is the sprite a failed load is expected
    // to give.
    EXPECT_NE(engine::Art::LoadSprite(reached), engine::Art::Placeholder()) << reached;
    const std::string sound = m.sound(*marker);
    // The test stops here on another prefix, because the next step cuts off exactly the six
    // characters of "Sound/". For example, "Sound/chime" leads to audio-src/sfx/chime.txt.
    ASSERT_TRUE(sound.starts_with("Sound/")) << sound;
    EXPECT_TRUE(std::filesystem::exists(testing_support::AssetsDir() / "audio-src/sfx" / (sound.substr(6) + ".txt")))
        << sound << " has no source the build renders";
    // The message is built only when the check fails, and by then the log has at least one entry
    // for front() to return.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.entries.front().message;
}

// The child's name becomes the test name, so it must be unique among the rows and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedMarkers, testing::ValuesIn(kShippedMarkers),
                         [](const auto& info) { return std::string(info.param.picture); });

}  // namespace
