// Audio clips: decoding WAV and OGG files, their lengths, sharing, and refusing bad files.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "engine/audio/AudioTestKit.h"
#include "engine/data/Asset.h"
#include "support/LogCapture.h"

// Writes small sound files into the fixture's folder, loads them by path and checks what the
// resulting clip reports. WAV input comes from the test kit, Vorbis input from an external encoder
// started with this process's environment, and damaged input from raw bytes. A file has to be on
// disk before the load that looks for it, and a log capture has to exist before the load whose
// errors it should see.
extern char** environ;

namespace {

using audio_test::WavFormat;
using audio_test::WavSpec;
using engine::AudioClip;

class AudioClipFiles : public audio_test::AudioWorld {};

TEST_F(AudioClipFiles, LengthChannelsAndRateComeFromTheFile) {
    struct Case {
        const char* name;
        WavSpec spec;
        float length;
        int channels;
    };
    // The third number of a spec counts frames, not single samples: stereo16 has 88200 frames at
    // 44100 Hz, which makes 2 seconds whatever the channel count. The tiny row is the shortest
    // clip, one frame of 1/8000 s.
    const Case cases[] = {
        {"mono16", {48000, 1, 24000, WavFormat::S16}, 0.5f, 1},
        {"stereo16", {44100, 2, 44100 * 2, WavFormat::S16}, 2.0f, 2},
        {"mono8", {22050, 1, 11025, WavFormat::U8}, 0.5f, 1},
        {"float", {48000, 2, 12000, WavFormat::F32}, 0.25f, 2},
        {"tiny", {8000, 1, 1, WavFormat::S16}, 1.0f / 8000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWav(c.name, c.spec);
        auto clip = AudioClip::Load(c.name);
        ASSERT_TRUE(clip);
        EXPECT_FLOAT_EQ(clip->Length(), c.length);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.spec.rate);
        EXPECT_EQ(clip->Path(), c.name);
    }
}

TEST_F(AudioClipFiles, SamplesKeepTheirValues) {
    // Frames 0 to 3 give -0.5, -0.25, 0 and 0.25. Binary floats hold these exactly, so the samples
    // can be compared without a tolerance.
    MakeWav("ramp", {48000, 1, 4, WavFormat::F32, [](int f, int) { return 0.25f * static_cast<float>(f) - 0.5f; }});
    auto clip = AudioClip::Load("ramp");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), (std::vector<float>{-0.5f, -0.25f, 0.0f, 0.25f}));
}

// Encodes a WAV with oggenc from vorbis-tools (no shell: fixed arguments); false when missing.
bool EncodeOgg(const std::filesystem::path& wav, const std::filesystem::path& ogg) {
    // The argument array needs writable char pointers, so the texts live in local strings that
    // outlast the spawn call.
    std::string in = wav.string(), out = ogg.string();
    std::string program = "oggenc", quiet = "-Q", flag = "-o";
    char* argv[] = {program.data(), quiet.data(), flag.data(), out.data(), in.data(), nullptr};
    pid_t pid = 0;
    // The program is searched for on PATH. A nonzero result means that no child was started, so
    // there is nothing to wait for.
    if (posix_spawnp(&pid, "oggenc", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // The child must have ended before the OGG is looked at, or a half-written file could be
    // loaded; waiting also reaps the process.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(ogg);
}

TEST_F(AudioClipFiles, OggVorbisDecodesToItsExactLength) {
    // 33075 frames at 44100 Hz are 0.75 s. The WAV has a different base name from the OGG, so
    // loading "theme" can't pick up the uncompressed source.
    audio_test::WriteWav(folder.Path() / "source.wav", {44100, 2, 33075, WavFormat::S16, audio_test::Sine(0.5f)});
    if (!EncodeOgg(folder.Path() / "source.wav", folder.Path() / "theme.ogg"))
        GTEST_SKIP() << "oggenc (vorbis-tools) is not installed: no OGG file to decode";
    auto clip = AudioClip::Load("theme");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    // Lossy, but still the tone: no sample far outside the written amplitude.
    float peak = 0;
    for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST_F(AudioClipFiles, BadFilesYieldNoClipAndAnErrorNamingThePath) {
    struct Case {
        const char* path;
        std::string bytes;  // empty: no file at all
        const char* reason;
    };
    // The "cut" row passes its length of 16 because the header contains zero bytes, at which a
    // plain C string would end.
    const Case cases[] = {
        {"Sounds/missing", "", "no such sound file"},
        {"garbage", "not a sound at all", "neither a WAV nor an OGG"},
        {"cut", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), "broken WAV"},
        {"fakeogg", "OggS but nothing after", "broken OGG"},
        {"../outside", "", "no such sound file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Even the fake OGG is written with a .wav ending, yet its expected reason speaks of OGG:
        // the format is told from the content, not from the ending.
        if (!c.bytes.empty()) std::ofstream(folder.Path() / (std::string(c.path) + ".wav"), std::ios::binary) << c.bytes;
        // A new capture for each row keeps an earlier row's message from satisfying this one.
        testing_support::LogCapture log;
        EXPECT_FALSE(AudioClip::Load(c.path));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("'") + c.path + "'"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason));
    }
}

TEST_F(AudioClipFiles, LoadsOfOneFileShareTheClipWhileItIsHeld) {
    MakeWav("jump");
    auto first = AudioClip::Load("jump");
    EXPECT_EQ(AudioClip::Load("jump.wav"), first);
    // This drops the last held reference; the clip from the comparison above was a temporary and
    // is already gone.
    first.reset();
    // Released clips are read again: a changed file is picked up.
    MakeWav("jump", {48000, 1, 4800});
    auto second = AudioClip::Load("jump");
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->Length(), 0.1f);
}

TEST_F(AudioClipFiles, AssetFieldsLoadClipsByPath) {
    MakeWav("Sounds/coin", {48000, 1, 9600});
    engine::Asset<AudioClip> coin("Sounds/coin");
    ASSERT_TRUE(coin.Get());
    EXPECT_FLOAT_EQ(coin.Get()->Length(), 0.2f);
}

}  // namespace
