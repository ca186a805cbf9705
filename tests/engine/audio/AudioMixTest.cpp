// What the mix sounds like: source volume, mute and listener volume, one-shot scales, distance.
#include <gtest/gtest.h>

#include "engine/audio/AudioTestKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"

namespace {

using engine::AudioListener;
using engine::AudioRolloff;
using engine::AudioSource;
using engine::Vec3;

// Clips of a constant 0.5: the mixed level is 0.5 times the gain of each voice, summed.
class AudioLevels : public audio_test::AudioWorld {
protected:
    // Four seconds outlast the short stretches that the level tests mix, so even a source that
    // doesn't loop is still sounding when it is measured.
    AudioLevels() { MakeWav("hum", {48000, 1, 48000 * 4}); }
};

TEST_F(AudioLevels, MuteSourceVolumeAndListenerVolumeAreSeparateFactors) {
    struct Case {
        bool mute;
        float volume;
        float master;
        float level;
    };
    // In sequence: each row undoes the one before, so restoring one factor is checked too.
    const Case cases[] = {
        {false, 1, 1, 0.5f},    {false, 0.5f, 1, 0.25f}, {true, 1, 1, 0},     {false, 0, 1, 0},
        {false, 1, 0, 0},       {false, 0.5f, 0.5f, 0.125f}, {true, 0.5f, 0.5f, 0}, {false, 2, 1, 0.5f},
    };
    AudioSource& source = MakeSource("hum");
    source.loop = true;
    source.Play();
    for (const Case& c : cases) {
        SCOPED_TRACE("mute " + std::to_string(c.mute) + " volume " + std::to_string(c.volume) + " master " +
                     std::to_string(c.master));
        source.SetMute(c.mute);
        source.SetVolume(c.volume);
        AudioListener::SetVolume(c.master);
        // The level is 0.5 times volume times master, or 0 when muted: volume 0.5 with master 0.5
        // gives 0.125. The last row asks for volume 2 and still expects 0.5, so a source volume
        // above 1 counts as 1.
        EXPECT_NEAR(MixedLevel(), c.level, 1e-4f);
    }
    // Neither mute nor a zero volume ended the voice; they only silenced it.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioLevels, VolumeChangesReachSoundsAlreadyPlaying) {
    // PlayOneShot takes a plain pointer, so this reference keeps the clip alive for the whole
    // test.
    auto hum = engine::AudioClip::Load("hum");
    AudioSource& sfx = MakeSource("hum");
    sfx.PlayOneShot(hum.get(), 0.5f);
    sfx.PlayOneShot(hum.get(), 0.3f);
    // The two one-shots add up: 0.5 * 0.5 + 0.5 * 0.3 = 0.4.
    EXPECT_NEAR(MixedLevel(), 0.4f, 1e-4f);
    // The source volume multiplies each one-shot's own scale instead of replacing it, so halving
    // it halves the sum to 0.2.
    sfx.SetVolume(0.5f);
    EXPECT_NEAR(MixedLevel(), 0.2f, 1e-4f);
    sfx.SetMute(true);  // sound off silences the running one-shots
    EXPECT_EQ(MixedLevel(), 0.0f);
    sfx.SetMute(false);
    // The source is audible again at this point, so the silence that follows can come only from
    // the listener volume.
    AudioListener::SetVolume(0);
    EXPECT_EQ(MixedLevel(), 0.0f);
    AudioListener::SetVolume(1);
    // A field written directly takes effect when the frame is rendered.
    sfx.volume = 1;
    // The setters above acted without a frame; the plain field needs this one to reach the running
    // voices.
    Frames(1);
    EXPECT_NEAR(MixedLevel(), 0.4f, 1e-4f);
}

TEST_F(AudioLevels, LoudVoicesAreClippedNotWrapped) {
    auto hum = engine::AudioClip::Load("hum");
    AudioSource& sfx = MakeSource("hum");
    // Five voices of 0.5 sum to 2.5, which the mix must hold at 1.
    for (int i = 0; i < 5; ++i) sfx.PlayOneShot(hum.get());
    EXPECT_FLOAT_EQ(MixedLevel(), 1.0f);
}

TEST_F(AudioLevels, ATonePlaysAtItsPitchWhateverTheClipRate) {
    struct Case {
        int rate;
        float pitch;
        float hertz;
    };
    const Case cases[] = {{48000, 1, 440}, {44100, 1, 440}, {22050, 1, 440}, {44100, 2, 880}, {48000, 0.5f, 220}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz clip at pitch " + std::to_string(c.pitch));
        const std::string name = std::to_string(c.rate) + "hz";
        // Three seconds of clip last 1.5 s at pitch 2, so the tone can't run out within the one
        // second that is mixed. Rows with the same rate write the same file again.
        MakeWav(name, {c.rate, 1, c.rate * 3, audio_test::WavFormat::S16, audio_test::Sine(0.5f)});
        AudioSource& source = MakeSource(name);
        source.SetPitch(c.pitch);
        source.Play();
        // One second of output: a sine crosses zero twice per period.
        std::vector<float> out(2 * static_cast<std::size_t>(audio.SampleRate()));
        audio.Mix(out.data(), audio.SampleRate());
        int crossings = 0;
        // The output is interleaved stereo, so a step of two compares neighbouring samples of the
        // left channel alone.
        for (std::size_t i = 2; i < out.size(); i += 2) crossings += (out[i - 2] < 0) != (out[i] < 0);
        // 440 Hz makes about 880 crossings, halved to 440. The tolerance of 2 covers the partial
        // period at either end and the resampling.
        EXPECT_NEAR(crossings / 2.0f, c.hertz, 2);
        // Without the stop, this tone would be mixed into the next row's and spoil its count.
        source.Stop();
    }
}

struct DistanceCase {
    const char* name;
    AudioRolloff rolloff;
    float blend;
    float distance;
    // Expected factor on the clip's level. With minimum 1 and maximum 10, the logarithmic curve is
    // 1 / distance, held at 1 inside the minimum and at 1/10 beyond the maximum. The linear curve
    // is (10 - distance) / 9, so 5.5 gives 0.5. The blend mixes full level with that gain: blend
    // 0.5 at distance 4 gives 0.5 + 0.5 * 0.25 = 0.625.
    float gain;
};

class AudioDistance : public AudioLevels, public testing::WithParamInterface<DistanceCase> {};

TEST_P(AudioDistance, PositionalSourcesFadeWithDistanceToTheListener) {
    const DistanceCase& c = GetParam();
    // The listener stands back in depth like a camera; only the planar distance counts.
    audio.SetListenerPosition(Vec3{1, 1, -10});
    // The source is moved along y only, while the depths differ by 10. If depth counted, a
    // distance of 4 would become about 10.8 and the expected gains would not hold.
    AudioSource& source = MakeSource("hum", Vec3{1, 1 + c.distance, 0});
    source.spatialBlend = c.blend;
    source.rolloff = c.rolloff;
    source.minDistance = 1;
    source.maxDistance = 10;
    source.loop = true;
    source.Play();
    EXPECT_NEAR(MixedLevel(), 0.5f * c.gain, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Rolloffs, AudioDistance,
    testing::Values(DistanceCase{"LogInsideMin", AudioRolloff::Logarithmic, 1, 0.5f, 1},
                    DistanceCase{"LogTwice", AudioRolloff::Logarithmic, 1, 2, 0.5f},
                    DistanceCase{"LogFourTimes", AudioRolloff::Logarithmic, 1, 4, 0.25f},
                    DistanceCase{"LogHeldBeyondMax", AudioRolloff::Logarithmic, 1, 40, 0.1f},
                    DistanceCase{"LinearAtMin", AudioRolloff::Linear, 1, 1, 1},
                    DistanceCase{"LinearHalfway", AudioRolloff::Linear, 1, 5.5f, 0.5f},
                    DistanceCase{"LinearSilentAtMax", AudioRolloff::Linear, 1, 10, 0},
                    DistanceCase{"HalfBlend", AudioRolloff::Logarithmic, 0.5f, 4, 0.625f},
                    DistanceCase{"NotPositional", AudioRolloff::Linear, 0, 40, 1}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

TEST_F(AudioLevels, TheListenerIsTheFixedPointElseAListenerObjectElseTheMainCamera) {
    AudioSource& source = MakeSource("hum");
    source.spatialBlend = 1;
    source.loop = true;
    source.Play();
    // A moved object or a changed listener is picked up when a frame runs, so each check runs one
    // before it measures.
    auto levelAfterAFrame = [&] {
        Frames(1);
        return MixedLevel();
    };
    EXPECT_NEAR(levelAfterAFrame(), 0.5f, 1e-4f);  // nothing to hear from: the origin

    engine::Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->GetTransform().SetPosition(Vec3{4, 0, -10});
    // The source sits at the origin with its default rolloff, which here acts as 1 / distance: the
    // camera 4 units away hears a quarter.
    EXPECT_NEAR(levelAfterAFrame(), 0.5f / 4, 1e-4f);

    // The camera moves: the sound follows at the next frame.
    cameraObject->GetTransform().SetPosition(Vec3{0, 5, -10});
    EXPECT_NEAR(levelAfterAFrame(), 0.5f / 5, 1e-4f);

    engine::Object* ear = world.CreateObject("Ear");
    ear->GetTransform().SetPosition(Vec3{2, 0, 0});
    ear->AddComponent<AudioListener>();
    // The camera is still in the world at distance 5; the listener object at distance 2 takes
    // precedence over it.
    EXPECT_NEAR(levelAfterAFrame(), 0.5f / 2, 1e-4f);

    audio.SetListenerPosition(Vec3{0, 0, 0});
    EXPECT_NEAR(levelAfterAFrame(), 0.5f, 1e-4f);
    // Clearing the fixed point hands hearing back to the listener object, not to the camera.
    audio.SetListenerPosition(std::nullopt);
    EXPECT_NEAR(levelAfterAFrame(), 0.5f / 2, 1e-4f);
    // An inactive listener is passed over, which leaves the camera at distance 5.
    ear->SetActive(false);
    EXPECT_NEAR(levelAfterAFrame(), 0.5f / 5, 1e-4f);
}

}  // namespace
