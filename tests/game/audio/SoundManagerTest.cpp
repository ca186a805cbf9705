// The audio manager: its two sources, music and effects, the sound switches and the listener.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTestKit.h"
#include "gameflow/GlobalValue.h"
#include "support/LogCapture.h"

namespace {

using audio_test::Level;
using Clip = SoundManager::Clip;

// Levels pass through 16-bit samples, whose step is about 0.00003. This allows a few steps of
// rounding yet stays far below 0.05, the smallest non-zero level the tests expect.
constexpr float kTolerance = 1e-4f;

// Constant-level clips, so that what the mix holds tells which sounds are heard and how loud.
class SoundManagerWorld : public audio_test::AudioWorld {
protected:
    // The clip levels 0.2, 0.1 and 0.4 are chosen so that sums identify what is playing, and even
    // the loudest mix in these tests, 0.7, stays under full scale.
    SoundManagerWorld() {
        engine::Prefs::SetStore(nullptr);
        // These flags are static and outlive the world, so a test that switched sound or music off
        // would otherwise affect the next one.
        GlobalValue::isSound = GlobalValue::isMusic = true;
        MakeWav("music", {48000, 1, 96000, audio_test::WavFormat::S16, Level(0.2f)});
        MakeWav("theme", {48000, 1, 96000, audio_test::WavFormat::S16, Level(0.1f)});
        MakeWav("hit", {48000, 1, 48000, audio_test::WavFormat::S16, Level(0.4f)});
    }

    /// Loads `scene` holding one audio manager and runs its first frame.
    SoundManager& Load(const std::string& scene = "Playing") {
        // The builder is only registered here; LoadNow runs it, so the manager is created as part
        // of the scene and goes away with it.
        world.Scenes().SetBuilder(scene, [](engine::World& w) {
            w.CreateObject("SoundManager")->AddComponent<SoundManager>();
        });
        world.Scenes().LoadNow(scene);
        // The manager applies the saved sound switch to the master volume when it starts, which
        // takes a frame.
        Frames(1);
        // The reference is good only until the next scene load, which destroys this manager; fetch
        // it again after calling Load twice.
        return *SoundManager::Instance;
    }

    // Looks up Instance on every call, so after another load it reads the new manager's source.
    engine::AudioSource& Music() { return *SoundManager::Instance->musicAudio; }
    engine::AudioSource& Effects() { return *SoundManager::Instance->soundFx; }
};

TEST_F(SoundManagerWorld, CreatesALoopingHalfVolumeMusicSourceAndADefaultEffectSource) {
    SoundManager& manager = Load();
    EXPECT_EQ(manager.GetObject().GetComponents<engine::AudioSource>().size(), 2u);
    EXPECT_TRUE(Music().loop);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    EXPECT_FALSE(Effects().loop);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 1.0f);
    EXPECT_FALSE(Music().IsPlaying());  // silent until someone starts music

    // The newest manager wins.
    auto* second = world.CreateObject("Second")->AddComponent<SoundManager>();
    // No frame has run since the component was added, so Instance changes on creation and not on
    // the first update.
    EXPECT_EQ(SoundManager::Instance.Get(), second);
}

// Outside MainMenu the master volume follows the SoundOn key, with an absent key counting as on.
// In MainMenu it is 1 whatever the key says, so that the menu music can still be heard with the
// sound off.
TEST_F(SoundManagerWorld, SceneStartSetsTheMasterVolumeFromTheSoundKeyOutsideTheMainMenu) {
    struct Case {
        const char* scene;
        int soundOn;  // -1: key absent
        float master;
    };
    const Case cases[] = {
        {"Playing", -1, 1}, {"Playing", 1, 1}, {"Playing", 0, 0},
        {"MainMenu", 0, 1}, {"MainMenu", 1, 1}, {"story1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " SoundOn " + std::to_string(c.soundOn));
        // Clears the key written by the previous case; otherwise a case meant to have no key would
        // inherit one.
        engine::Prefs::SetStore(nullptr);
        if (c.soundOn >= 0) engine::Prefs::SetInt("SoundOn", c.soundOn);
        // 0.3 matches neither expected result, so each case passes only if the manager really
        // writes the volume.
        engine::AudioListener::SetVolume(0.3f);  // left over from the previous scene
        Load(c.scene);
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), c.master);
    }
}

// Each case applies both switches as the menus do, then plays music and an effect and listens.
struct SwitchCase {
    const char* scene;
    bool soundOn;
    bool musicOn;
    float musicLevel;   // what the music alone adds to the mix
    float effectLevel;  // what the effect adds on top
};

// Adds the switch table to the fixture, so each row gets a fresh world and fresh preferences.
class SoundManagerSwitches : public SoundManagerWorld, public testing::WithParamInterface<SwitchCase> {};

// With sound off, a gameplay scene loses music and effects alike, while MainMenu loses only the
// effects. Music off silences the music in both and leaves the effects alone.
TEST_P(SoundManagerSwitches, SoundOffSilencesEverythingInGameplayButOnlyEffectsInTheMainMenu) {
    const SwitchCase& c = GetParam();
    SoundManager& manager = Load(c.scene);
    manager.musicsGame = Clip("music");
    // Both switches are set before any music starts, so starting the music must respect a volume
    // that is already zero.
    SoundManager::SetSoundOn(c.soundOn);
    SoundManager::SetMusicOn(c.musicOn);
    SoundManager::PlayGameMusic();
    EXPECT_TRUE(Music().IsPlaying());  // switched off or not, the music runs
    // Taken before the effect so that the effect can be measured as a difference: with everything
    // on, 0.5 in total minus 0.1 of music leaves 0.4.
    const float music = MixedLevel();
    EXPECT_NEAR(music, c.musicLevel, kTolerance);
    SoundManager::PlaySfx(Clip("hit"));
    EXPECT_NEAR(MixedLevel() - music, c.effectLevel, kTolerance);

    // The default of -1 tells a key that was never saved from one saved as 0.
    EXPECT_EQ(engine::Prefs::GetInt("SoundOn", -1), c.soundOn ? 1 : 0);
    EXPECT_EQ(engine::Prefs::GetInt("MusicOn", -1), c.musicOn ? 1 : 0);
    EXPECT_EQ(GlobalValue::isSound, c.soundOn);
    EXPECT_EQ(GlobalValue::isMusic, c.musicOn);

    // The next scene's manager applies the saved sound switch through the master volume.
    Load(c.scene);
    // Repeats the scene-start rule: only a gameplay scene with sound off brings the listener down
    // to zero.
    const bool silencedByListener = std::string(c.scene) != "MainMenu" && !c.soundOn;
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), silencedByListener ? 0.0f : 1.0f);
}

// Music 0.2 at musicsGameVolume 0.5 gives 0.1; the effect 0.4 at full volume gives 0.4.
INSTANTIATE_TEST_SUITE_P(Combinations, SoundManagerSwitches,
                         testing::Values(SwitchCase{"Playing", true, true, 0.1f, 0.4f},
                                         SwitchCase{"Playing", true, false, 0, 0.4f},
                                         SwitchCase{"Playing", false, true, 0, 0},
                                         SwitchCase{"Playing", false, false, 0, 0},
                                         SwitchCase{"MainMenu", true, true, 0.1f, 0.4f},
                                         SwitchCase{"MainMenu", true, false, 0, 0.4f},
                                         SwitchCase{"MainMenu", false, true, 0.1f, 0},
                                         SwitchCase{"MainMenu", false, false, 0, 0}),
                         [](const testing::TestParamInfo<SwitchCase>& info) {
                             // Builds names such as Playing_SoundOn_MusicOff; googletest needs
                             // them unique and made of letters, digits and underscores.
                             return std::string(info.param.scene) + (info.param.soundOn ? "_SoundOn" : "_SoundOff") +
                                    (info.param.musicOn ? "_MusicOn" : "_MusicOff");
                         });

// Starting the level music must not undo the player's choice: the clip is set and runs, but
// PlayGameMusic leaves the volume at zero.
TEST_F(SoundManagerWorld, MusicOffThenTheLevelStartsPlaysTheLevelMusicAtVolumeZero) {
    engine::Prefs::SetInt("MusicOn", 0);
    SoundManager& manager = Load();
    // The default of 1 makes a missing key mean that music is on.
    SoundManager::SetMusicOn(engine::Prefs::GetInt("MusicOn", 1) == 1);  // the menus at scene start
    manager.musicsGame = Clip("music");
    SoundManager::PlayGameMusic();
    EXPECT_EQ(Music().clip.path, "music");
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.0f);
    EXPECT_EQ(MixedLevel(), 0.0f);

    SoundManager::SetMusicOn(true);
    // Switching back on makes the running clip audible without another play call: 0.2 at volume
    // 0.5 gives 0.1.
    EXPECT_NEAR(MixedLevel(), 0.1f, kTolerance);
}

// Neither musicsGameVolume nor the volume argument reaches the source when a clip starts. Were
// they applied, the two mixes would be 0.18 and 0.01 instead of 0.2 and 0.1.
TEST_F(SoundManagerWorld, MusicPlaysAtTheMusicVolumeWhateverVolumeIsPassed) {
    SoundManager& manager = Load();
    manager.musicsGame = Clip("music");
    manager.musicsGameVolume = 0.9f;
    SoundManager::MusicVolume(1);
    SoundManager::PlayGameMusic();
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 1.0f);
    EXPECT_NEAR(MixedLevel(), 0.2f, kTolerance);
    SoundManager::PlayMusic(Clip("theme"), 0.1f);
    EXPECT_NEAR(MixedLevel(), 0.1f, kTolerance);
    EXPECT_TRUE(Music().loop);  // the volume form leaves the looping flag alone
}

// Pausing mutes the music source but does not stop it, so the play position moves on unheard and
// the mute carries over to a clip started meanwhile.
TEST_F(SoundManagerWorld, PausedMusicStaysMutedAcrossAClipChangeAndResumesWhereItIs) {
    Load();
    // At full volume, silence can come only from the mute.
    SoundManager::MusicVolume(1);
    SoundManager::PlayMusic(Clip("music"), true);
    Frames(6);
    SoundManager::Instance->PauseMusic(true);
    EXPECT_EQ(MixedLevel(), 0.0f);  // a muted source at full volume is silent
    SoundManager::PlayMusic(Clip("theme"), false);
    EXPECT_EQ(Music().clip.path, "theme");
    EXPECT_FALSE(Music().loop);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(MixedLevel(), 0.0f);  // the new clip starts muted

    Frames(30);  // half a second goes by, unheard
    SoundManager::Instance->PauseMusic(false);
    // The new clip has run for 30 frames, half a second, plus the 512 samples that the MixedLevel
    // call after the change pulled through it, about 0.011 s.
    EXPECT_NEAR(Music().Time(), 0.5f + 512 / 48000.0f, 0.02f);
    EXPECT_NEAR(MixedLevel(), 0.1f, kTolerance);
}

// Starting the clip that is already playing rewinds it instead of being ignored, and ResetMusic
// does the same without naming a clip.
TEST_F(SoundManagerWorld, PlayingMusicAgainOrResettingItStartsTheClipFromItsBeginning) {
    Load();
    SoundManager::PlayMusic(Clip("music"), true);
    Frames(30);
    // Makes sure that the position has moved; without this the restart check could pass on a clip
    // that never advanced.
    ASSERT_GT(Music().Time(), 0.4f);
    SoundManager::PlayMusic(Clip("music"), true);
    EXPECT_LT(Music().Time(), 0.01f);
    // Moves the position away from the start again, so that ResetMusic has something to rewind.
    Frames(30);
    SoundManager::ResetMusic();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_LT(Music().Time(), 0.01f);
}

TEST_F(SoundManagerWorld, EffectsAreOneShotsScaledByTheEffectVolumeAndTheirOwnVolume) {
    struct Case {
        float soundVolume;
        float volume;
        float level;  // of the 0.4 clip: source volume times its one-shot scale (soundVolume * volume)
    };
    // The effect volume counts twice, once on the source and once in the one-shot scale. At
    // soundVolume 0.5 and volume 1 the result is 0.4 * 0.5 * 0.5 = 0.1, and at 0.5 and 0.5 it is
    // 0.4 * 0.5 * 0.25 = 0.05.
    const Case cases[] = {{1, 1, 0.4f}, {1, 0.5f, 0.2f}, {0, 1, 0}, {0.5f, 1, 0.1f}, {0.5f, 0.5f, 0.05f}};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE("SoundVolume " + std::to_string(c.soundVolume) + " volume " + std::to_string(c.volume));
        // The clip lasts a second, so the previous case's effect would still be in the mix if it
        // were not stopped.
        Effects().Stop();
        SoundManager::SoundVolume(c.soundVolume);
        SoundManager::PlaySfx(Clip("hit"), c.volume);
        EXPECT_NEAR(MixedLevel(), c.level, kTolerance);
    }
}

// Effects started back to back add up rather than replace one another: 0.4, then 0.4 at half
// volume, then the 0.1 click clip. They all share one source, so the object still holds two.
TEST_F(SoundManagerWorld, EffectsOverlapOnTheOneEffectSourceAndClickUsesTheClickSound) {
    SoundManager& manager = Load();
    manager.soundClick = Clip("theme");
    SoundManager::PlaySfx(Clip("hit"));
    SoundManager::PlaySfx(Clip("hit"), 0.5f);
    SoundManager::Click();
    EXPECT_NEAR(MixedLevel(), 0.4f + 0.2f + 0.1f, kTolerance);
    EXPECT_EQ(manager.GetObject().GetComponents<engine::AudioSource>().size(), 2u);
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SoundManagerWorld, ARandomEffectComesFromTheListAndEveryEntryGetsItsTurn) {
    MakeWav("low", {48000, 1, 48000, audio_test::WavFormat::S16, Level(0.1f)});
    MakeWav("mid", {48000, 1, 48000, audio_test::WavFormat::S16, Level(0.2f)});
    MakeWav("top", {48000, 1, 48000, audio_test::WavFormat::S16, Level(0.3f)});
    const std::vector<Clip> clips = {Clip("low"), Clip("mid"), Clip("top")};
    Load();
    // A fixed seed makes the 40 draws repeatable, so whether every clip turns up does not vary
    // from run to run.
    engine::Random::Seed(7);
    std::set<int> heard;
    for (int i = 0; i < 40; ++i) {
        // Leaves only the new effect in the mix, so its level identifies the clip that was drawn.
        Effects().Stop();
        SoundManager::PlaySfx(clips, i % 2 ? 1.0f : 0.5f);
        // Divides the requested volume back out, so a clip gives the same level on odd and even
        // turns.
        const float level = MixedLevel() / (i % 2 ? 1.0f : 0.5f);
        // Rounds to the nearest tenth: 0.2 becomes 2.5 and is cut to 2. The check that follows
        // rejects a level lying between the clips' levels.
        const int tenths = static_cast<int>(level * 10 + 0.5f);
        EXPECT_NEAR(level, tenths / 10.0f, kTolerance);
        heard.insert(tenths);
    }
    EXPECT_EQ(heard, (std::set<int>{1, 2, 3}));
}

// Covers each way of asking for a sound with no clip behind it, including a list whose only entry
// is empty. The music is started first to show that such calls neither stop nor replace it.
TEST_F(SoundManagerWorld, MissingClipsAndEmptyListsPlayNothingAndReportNothing) {
    SoundManager& manager = Load();
    SoundManager::PlayMusic(Clip("music"), true);
    testing_support::LogCapture log;
    SoundManager::PlaySfx(Clip());
    SoundManager::PlaySfx(Clip(), 1);
    SoundManager::PlaySfx(std::vector<Clip>{});
    SoundManager::PlaySfx(std::vector<Clip>{}, 1);
    SoundManager::PlaySfx(std::vector<Clip>{Clip()});
    SoundManager::Click();  // no click sound set
    SoundManager::PlayMusic(Clip(), 0.5f);
    SoundManager::PlayGameMusic();  // no level music set
    SoundManager::PlayMusic(Clip(), false);
    manager.PlaySound(Clip(), Effects());
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(Effects().IsPlaying());
    EXPECT_EQ(Music().clip.path, "music");  // the music keeps playing
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(Music().loop);  // the looped form sets the flag before it finds no clip
}

// Load is not called, so there is no manager. Play calls are ignored, the volume getters answer 0
// and nothing is logged, so callers need no check of their own.
TEST_F(SoundManagerWorld, WithoutAManagerEveryStaticOperationDoesNothing) {
    testing_support::LogCapture log;
    // Names a clip that exists, so the silence comes from the missing manager and not from a
    // missing sound.
    const Clip hit("hit");
    SoundManager::PlaySfx(hit);
    SoundManager::PlaySfx(hit, 1);
    SoundManager::PlaySfx(std::vector<Clip>{hit});
    SoundManager::PlaySfx(std::vector<Clip>{hit}, 1);
    SoundManager::PlayMusic(hit, true);
    SoundManager::PlayMusic(hit, 1.0f);
    SoundManager::PlayGameMusic();
    SoundManager::ResetMusic();
    SoundManager::Click();
    SoundManager::MusicVolume(1);
    SoundManager::SoundVolume(1);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
    Frames(2);
    EXPECT_EQ(audio.BusyVoices(), 0);
    EXPECT_TRUE(log.entries.empty());

    // The switches still save the player's choice.
    SoundManager::SetSoundOn(false);
    SoundManager::SetMusicOn(false);
    EXPECT_EQ(engine::Prefs::GetInt("SoundOn", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("MusicOn", -1), 0);
}

TEST_F(SoundManagerWorld, ASceneLoadTakesTheManagerAndItsSoundsAway) {
    Load();
    SoundManager::PlayMusic(Clip("music"), true);
    SoundManager::PlaySfx(Clip("hit"));
    // The builder creates nothing, so the new scene brings no manager to take over Instance.
    world.Scenes().SetBuilder("Empty", [](engine::World&) {});
    world.Scenes().LoadNow("Empty");
    Frames(1);
    // Instance tests false once its manager is destroyed, and the static calls rely on that to do
    // nothing.
    EXPECT_FALSE(SoundManager::Instance);
    // The clips last two seconds and one second and were cut off almost at once, so their voices
    // were freed by the load and not by reaching the end.
    EXPECT_EQ(audio.BusyVoices(), 0);
    SoundManager::PlaySfx(Clip("hit"));  // nothing to play on, nothing happens
    EXPECT_EQ(audio.BusyVoices(), 0);
}

}  // namespace
