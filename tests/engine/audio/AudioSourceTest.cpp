// Audio sources: play, stop, pause, one-shots, the play position, time scale and voice stealing.
#include <gtest/gtest.h>

#include <span>

#include "engine/audio/AudioTestKit.h"
#include "engine/Time.h"
#include "engine/data/ObjectFile.h"
#include "support/LogCapture.h"

namespace {

using audio_test::kFrame;
using engine::AudioSource;
using engine::AudioSystem;

// Drives audio sources through playing, pausing, seeking, muting and one-shots, then checks the
// state they report. The sound advances as frames run or as a level is measured, 1/60 s for a
// frame, so positions can be compared with small tolerances. The base fixture writes a one second
// tone before any source names it. The voice stealing fixture builds on it and fills the voice
// table that all sources share, to see which sound gives way.
class AudioPlayback : public audio_test::AudioWorld {
protected:
    AudioPlayback() { MakeWav("tone", {48000, 1, 48000}); }  // exactly one second
};

TEST_F(AudioPlayback, AddedSourcesStaySilentUntilPlayed) {
    AudioSource& source = MakeSource("tone");
    Frames(10);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.BusyVoices(), 0);

    engine::Object* object = world.CreateObject("Jukebox");
    // The object is inactive while the component is set up, so the clip and the flag are in place
    // when activation wakes it. No frame is needed between waking and playing.
    object->SetActive(false);
    auto* eager = object->AddComponent<AudioSource>();
    eager->clip = engine::Asset<engine::AudioClip>("tone");
    eager->playOnAwake = true;
    object->SetActive(true);
    EXPECT_TRUE(eager->IsPlaying());
}

TEST_F(AudioPlayback, SourcesFromSceneDataLoadTheirClipAndWaitUnlessToldToPlay) {
    // The door leaves playOnAwake out and must stay silent, so sources built from data don't start
    // by default. The fan also checks that an enum field is read from its name.
    auto document = engine::ParseJson(R"({"objects": [
        {"name": "Door", "components": [{"type": "AudioSource", "fields": {"clip": "tone", "volume": 0.5}}]},
        {"name": "Fan", "components": [{"type": "AudioSource",
            "fields": {"clip": "tone", "loop": true, "playOnAwake": true, "rolloff": "Linear"}}]}]})",
                                      "scene.json");
    ASSERT_TRUE(document);
    engine::BuildScene(world, *document, "scene.json");
    auto* door = world.Find("Door")->GetComponent<AudioSource>();
    auto* fan = world.Find("Fan")->GetComponent<AudioSource>();
    Frames(3);
    EXPECT_FALSE(door->IsPlaying());
    EXPECT_TRUE(fan->IsPlaying());
    EXPECT_EQ(fan->rolloff, engine::AudioRolloff::Linear);
    ASSERT_TRUE(door->clip.Get());
    EXPECT_FLOAT_EQ(door->clip.Get()->Length(), 1.0f);
}

// Each step runs an action, then some frames of 1/60 s, then checks the source.
struct Step {
    const char* action;
    int frames;
    bool playing;
    float time;
};

// An action that matches no name, such as the empty one, does nothing, so such a step just lets
// time pass. The copy into a string makes the comparisons go by text and not by pointer.
void Perform(AudioSource& source, const Step& step) {
    const std::string action = step.action;
    if (action == "Play") source.Play();
    if (action == "Stop") source.Stop();
    if (action == "Pause") source.Pause();
    if (action == "UnPause") source.UnPause();
    if (action == "Seek") source.SetTime(0.9f);
}

TEST_F(AudioPlayback, PlayStopPauseAndTheEndOfTheClip) {
    // Play on a running source starts over: 3 frames later the time is 0.05, not 0.25. After a
    // Stop, UnPause must not revive the sound. The seek to 0.9 plus 3 frames gives 0.95, and 4
    // more frames pass the end at 1.0, where the source stops and its time returns to 0.
    const Step once[] = {
        {"Play", 6, true, 0.1f},     {"Pause", 30, false, 0.1f}, {"UnPause", 6, true, 0.2f},
        {"Play", 3, true, 0.05f},    {"Stop", 3, false, 0.0f},   {"UnPause", 3, false, 0.0f},
        {"Play", 0, true, 0.0f},     {"Seek", 3, true, 0.95f},   {"", 4, false, 0.0f},
    };
    // 54 frames reach 0.9 s and 12 more make 1.1 s, which wraps to 0.1 in the one second tone.
    const Step looping[] = {
        {"Play", 54, true, 0.9f}, {"", 12, true, 0.1f}, {"Stop", 1, false, 0.0f},
    };
    for (bool loop : {false, true}) {
        AudioSource& source = MakeSource("tone");
        source.loop = loop;
        int index = 0;
        // The two arrays differ in length and so in type; the spans give both branches of the
        // choice one common type.
        for (const Step& step : loop ? std::span<const Step>(looping) : std::span<const Step>(once)) {
            SCOPED_TRACE(std::string(loop ? "looping" : "once") + " step " + std::to_string(index++) + " " + step.action);
            Perform(source, step);
            Frames(step.frames);
            EXPECT_EQ(source.IsPlaying(), step.playing);
            EXPECT_NEAR(source.Time(), step.time, 1e-4f);
        }
        // Both scripts end silent and must have given their voice back, so the second pass starts
        // with an empty table.
        EXPECT_EQ(audio.BusyVoices(), 0);
    }
}

TEST_F(AudioPlayback, PitchAndTheClipRateSetThePace) {
    struct Case {
        int rate;
        float pitch;
        float timeAfterHalfASecond;
    };
    // Time is counted in seconds of the clip: half a second of output times the pitch, whatever
    // the file's rate. The 96000 Hz clip at pitch 1.5 is at 0.75.
    const Case cases[] = {{48000, 1, 0.5f}, {48000, 2, 1.0f}, {48000, 0.5f, 0.25f}, {22050, 1, 0.5f}, {96000, 1.5f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz at pitch " + std::to_string(c.pitch));
        const std::string name = "clip" + std::to_string(c.rate);
        // Four seconds are far more than the one second that pitch 2 consumes, so no row reaches
        // the end of its clip.
        MakeWav(name, {c.rate, 1, c.rate * 4});
        AudioSource& source = MakeSource(name);
        source.SetPitch(c.pitch);
        source.Play();
        Frames(30);
        EXPECT_NEAR(source.Time(), c.timeAfterHalfASecond, 1e-3f);
        source.Stop();
    }
}

TEST_F(AudioPlayback, MutedSourcesKeepAdvancingAndResumeWhereTheyAre) {
    AudioSource& music = MakeSource("tone");
    music.loop = true;
    music.Play();
    Frames(6);
    music.SetMute(true);
    Frames(12);
    EXPECT_TRUE(music.IsPlaying());
    // 6 audible and 12 muted frames make 18/60 = 0.3 s, so muting didn't hold the position.
    EXPECT_NEAR(music.Time(), 0.3f, 1e-4f);
    // Measuring the level mixes audio and so moves the source on, which the next position check
    // has to add.
    EXPECT_EQ(MixedLevel(), 0.0f);
    music.SetMute(false);
    EXPECT_NEAR(music.Time(), 0.3f + 512.0f / 48000, 1e-4f);  // the two blocks MixedLevel mixed
    EXPECT_NEAR(MixedLevel(), 0.5f, 1e-3f);
}

TEST_F(AudioPlayback, TimeScaleZeroDoesNotHoldTheSound) {
    AudioSource& source = MakeSource("tone");
    source.Play();
    engine::Time::SetTimeScale(0);
    Frames(30);
    // The world clock stood still for all 30 frames, while the sound advanced by their full half
    // second.
    EXPECT_EQ(world.GetClock().time, 0.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
}

TEST_F(AudioPlayback, OneShotsOverlapTheClipAndEachOther) {
    MakeWav("blip", {48000, 1, 4800});  // 0.1 s
    auto blip = engine::AudioClip::Load("blip");
    AudioSource& source = MakeSource("tone");
    source.loop = true;
    source.Play();
    Frames(3);
    source.PlayOneShot(blip.get(), 0.5f);
    source.PlayOneShot(blip.get(), 0.5f);
    EXPECT_EQ(audio.BusyVoices(), 3);
    // Time reports the source's own clip, 3 frames in; starting one-shots doesn't change it.
    EXPECT_NEAR(source.Time(), 0.05f, 1e-4f);  // the clip goes on undisturbed
    // 7 frames are about 0.117 s, just longer than the 0.1 s blip.
    Frames(7);
    EXPECT_EQ(audio.BusyVoices(), 1);  // the one-shots ended, the clip did not
    EXPECT_TRUE(source.IsPlaying());

    // A one-shot alone counts as playing; Stop ends it too.
    source.Stop();
    source.PlayOneShot(blip.get());
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioPlayback, DisabledOrDestroyedSourcesFreeTheirVoices) {
    AudioSource& paused = MakeSource("tone");
    paused.Play();
    // Disabling frees the voice at once; the count is checked without running a frame.
    paused.SetEnabled(false);
    EXPECT_EQ(audio.BusyVoices(), 0);
    {
        testing_support::LogCapture log;
        paused.Play();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "disabled source"));
    }
    AudioSource& doomed = MakeSource("tone");
    doomed.Play();
    // The reference must not be used after this. The frames that follow give the world time to
    // remove the object, and its voice has to go with it.
    world.Destroy(&doomed.GetObject());
    Frames(2);
    EXPECT_EQ(audio.BusyVoices(), 0);
}

TEST_F(AudioPlayback, AMissingClipLogsItsPathAndPlaysNothing) {
    AudioSource& source = MakeSource("Sounds/never-recorded");
    // The capture starts after the source is made, so the error must be logged when the clip is
    // first asked for, not when its path is set.
    testing_support::LogCapture log;
    source.Play();
    source.PlayOneShot(source.clip.Get());
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Sounds/never-recorded'"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.BusyVoices(), 0);
}

// The voice table is full: what a new sound may take.
class AudioVoiceStealing : public AudioPlayback {
protected:
    // The world keeps the sources; the returned pointers don't own them.
    std::vector<AudioSource*> Sources(int count) {
        std::vector<AudioSource*> sources;
        for (int i = 0; i < count; ++i) sources.push_back(&MakeSource("tone"));
        return sources;
    }
};

TEST_F(AudioVoiceStealing, TheOldestOneShotGoesAndTheMusicStays) {
    auto clip = engine::AudioClip::Load("tone");
    AudioSource& music = MakeSource("tone");
    music.loop = true;
    music.Play();
    // One source for each voice that the music leaves free, plus three for the extra sounds:
    // kVoiceCount - 1 + 3.
    auto shots = Sources(AudioSystem::kVoiceCount + 2);
    for (int i = 0; i < AudioSystem::kVoiceCount - 1; ++i) {
        shots[static_cast<std::size_t>(i)]->PlayOneShot(clip.get());
        Frames(1);  // each a little older than the next
    }
    // This also shows that the oldest one-shot is still running. The fill takes one frame per
    // shot, so it has to stay shorter than the one second tone.
    EXPECT_EQ(audio.BusyVoices(), AudioSystem::kVoiceCount);
    for (int extra = 0; extra < 3; ++extra) {
        SCOPED_TRACE("extra sound " + std::to_string(extra));
        shots[static_cast<std::size_t>(AudioSystem::kVoiceCount - 1 + extra)]->PlayOneShot(clip.get());
        EXPECT_EQ(audio.BusyVoices(), AudioSystem::kVoiceCount);
        // Each extra sound takes the voice of the oldest one-shot left. After the second one,
        // shots 0 and 1 are silent and shot 2 still plays.
        for (int i = 0; i <= extra; ++i) EXPECT_FALSE(shots[static_cast<std::size_t>(i)]->IsPlaying()) << i;
        EXPECT_TRUE(shots[static_cast<std::size_t>(extra + 1)]->IsPlaying());
        EXPECT_TRUE(music.IsPlaying());
    }
    // A source's own Play takes a one-shot's voice as well.
    AudioSource& late = MakeSource("tone");
    late.Play();
    EXPECT_TRUE(late.IsPlaying());
    // Shots 0 to 2 went to the extra sounds, so shot 3 was the oldest when the late source
    // started.
    EXPECT_FALSE(shots[3]->IsPlaying());
}

TEST_F(AudioVoiceStealing, WhenEveryVoiceIsASourcesOwnClipTheNewSoundIsDropped) {
    auto loops = Sources(AudioSystem::kVoiceCount);
    for (AudioSource* loop : loops) {
        loop->loop = true;
        loop->Play();
    }
    AudioSource& extra = MakeSource("tone");
    // With no one-shot to take from, neither a one-shot nor the source's own Play may push out
    // another source's clip.
    extra.PlayOneShot(engine::AudioClip::Load("tone").get());
    extra.Play();
    EXPECT_FALSE(extra.IsPlaying());
    for (AudioSource* loop : loops) EXPECT_TRUE(loop->IsPlaying());
}

}  // namespace
