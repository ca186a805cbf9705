// The sound device: the dummy driver plays in real time; without any device the game goes on
// silent, with one warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/AudioTestKit.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioOutput;
using engine::AudioSource;

// Picks SDL's audio driver for one test and puts the old choice back afterwards.
class DriverChoice {
public:
    explicit DriverChoice(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverChoice() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    DriverChoice(const DriverChoice&) = delete;
    DriverChoice& operator=(const DriverChoice&) = delete;

private:
    std::optional<std::string> previous_;
};

class AudioDevice : public audio_test::AudioWorld {
protected:
    AudioDevice() {
        MakeWav("tone", {48000, 1, 48000 * 10, audio_test::WavFormat::S16, audio_test::Sine(0.5f)});
        audio.SetOutput(AudioOutput::Device);
    }
};

TEST_F(AudioDevice, TheDummyDriverPlaysCountsVoicesAndSeeks) {
    DriverChoice dummy("dummy");
    testing_support::LogCapture log;
    AudioSource& a = MakeSource("tone");
    AudioSource& b = MakeSource("tone");
    a.Play();
    b.Play();
    b.PlayOneShot(a.clip.Get());
    EXPECT_EQ(audio.Output(), AudioOutput::Device);
    EXPECT_GT(audio.SampleRate(), 0);
    EXPECT_EQ(audio.BusyVoices(), 3);
    // The device runs on its own clock, so only bounds hold: nowhere near the 10 s end.
    a.SetTime(4);
    EXPECT_GE(a.Time(), 4.0f);
    EXPECT_LT(a.Time(), 9.0f);
    Frames(3);  // frames do not drive a real device
    EXPECT_TRUE(a.IsPlaying());
    b.Stop();
    EXPECT_EQ(audio.BusyVoices(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AudioDevice, WithoutAnyDeviceOneWarningAndTheFramesDriveTheSilentMix) {
    DriverChoice none("no-such-sound-driver");
    testing_support::LogCapture log;
    AudioSource& a = MakeSource("tone");
    AudioSource& b = MakeSource("tone");
    a.Play();
    b.Play();
    Frames(30);
    a.Play();
    Frames(6);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "silent"));
    EXPECT_EQ(audio.Output(), AudioOutput::Offline);
    EXPECT_EQ(audio.BusyVoices(), 2);
    EXPECT_NEAR(a.Time(), 0.1f, 1e-4f);
    EXPECT_NEAR(b.Time(), 0.6f, 1e-4f);
}

}  // namespace
