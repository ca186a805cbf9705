// Streamed clips: long OGG files decoded as they play must sound and behave exactly like the
// same clip decoded whole, and a damaged stream ends only its own voice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioTestKit.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::ClipStorage;

// Plays a song twice, streamed from an OGG file and from a WAV of its fully decoded samples, and
// demands identical output, positions and playing states. The fixture writes both files, a
// recorder runs a script of timed cues against one of them, and the parameterized test compares
// the two recordings value by value. Each script runs with the stream fed by world frames and with
// it decoded on demand by the mix. Further tests check which files stream at all, and that a
// damaged stream silences its own voice and no other.
constexpr double kSongSeconds = 8.5;  // just past the streaming threshold
constexpr int kBlock = 800;           // one frame of output at 48 kHz

// The test song's bytes, encoded once per process and channel count.
const std::vector<unsigned char>& SongBytes(int channels) {
    // The first call encodes both versions, whichever one it asks for. They live until the process
    // ends, so the returned reference stays valid.
    static const std::vector<unsigned char> mono = audio_test::OggBytes(kSongSeconds, 1);
    static const std::vector<unsigned char> stereo = audio_test::OggBytes(kSongSeconds, 2);
    return channels == 1 ? mono : stereo;
}

class AudioStreaming : public audio_test::AudioWorld {
protected:
    /// Writes `song.ogg` (which streams) and `song-ref.wav`, the same samples decoded whole.
    void MakeSong(int channels) {
        audio_test::WriteBytes(folder.Path() / "song.ogg", SongBytes(channels));
        // Asking for decoded storage overrides the streaming that this file would otherwise get.
        const auto decoded = AudioClip::Load("song", ClipStorage::Decoded);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(decoded);
        // The reference is stored as floats, because rounding to 16 bits would break the exact
        // comparison.
        audio_test::WriteFloatWav(folder.Path() / "song-ref.wav", decoded->Samples(), decoded->Channels(),
                                  decoded->Frequency());
    }
};

TEST_F(AudioStreaming, OnlyLongOggFilesStreamAndTheyKnowTheirShapeFromTheHeaders) {
    MakeSong(2);
    audio_test::WriteBytes(folder.Path() / "jingle.ogg", audio_test::OggBytes(1.0, 2));
    // At 9 seconds this is longer than the song that streams, so length alone doesn't decide.
    MakeWav("speech", {44100, 1, 44100 * 9});
    struct Case {
        const char* path;
        ClipStorage storage;
        bool streamed;
    };
    const Case cases[] = {
        {"song", ClipStorage::Auto, true},
        {"song", ClipStorage::Decoded, false},
        {"jingle", ClipStorage::Auto, false},
        {"speech", ClipStorage::Auto, false},  // WAV files are small enough to decode
    };
    const auto whole = AudioClip::Load("song", ClipStorage::Decoded);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.storage == ClipStorage::Decoded ? " decoded" : ""));
        const auto clip = AudioClip::Load(c.path, c.storage);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Streamed(), c.streamed);
        // A clip holds either samples or encoded bytes: exactly one of the two is empty.
        EXPECT_EQ(clip->Samples().empty(), c.streamed);
        EXPECT_EQ(clip->Encoded().empty(), !c.streamed);
    }
    const auto song = AudioClip::Load("song");
    EXPECT_EQ(AudioClip::Load("song"), song);
    // Both forms of one path are held at the same time here, so sharing must keep them apart by
    // storage as well as by path.
    EXPECT_NE(song, whole);
    EXPECT_EQ(song->FrameCount(), whole->FrameCount());
    // 8.5 * 44100 = 374850 frames, known without decoding the song.
    EXPECT_EQ(song->FrameCount(), static_cast<int>(kSongSeconds * 44100));
    EXPECT_EQ(song->Channels(), 2);
    EXPECT_EQ(song->Frequency(), 44100);
}

// A source's script: at output block `block`, source `source` does `action` with `value`.
struct Cue {
    int block;
    int source;
    const char* action;
    // Seconds for a seek, a scale for a one-shot, a factor for the pitch, and zero or nonzero for
    // mute and loop. Actions that need no value leave it at 0.
    float value = 0;
};

struct Script {
    const char* name;
    int channels;
    int sources;
    bool loop;
    // Length of the script in blocks of 1/60 s, so 60 blocks are one second of output.
    int blocks;
    std::vector<Cue> cues;
};

// Who decodes the stream: the frame's feeder ahead of the mix (as with a device), or the
// offline mix itself, on demand.
enum class Feeding { ByFrames, OnDemand };

struct StreamCase {
    Script script;
    Feeding feeding;
};

// GoogleTest finds this overload by the parameter's type and prints the script's name in place of
// raw bytes.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.script.name; }

// What was heard and what the sources said after each block.
struct Trace {
    // Interleaved stereo, 1600 values a block. The other two lists grow by one entry per source
    // and block: with 4 sources, source 1 at block 5 is entry 5 * 4 + 1 = 21.
    std::vector<float> out;
    std::vector<float> times;
    std::vector<int> playing;
};

class AudioStreamedAgainstDecoded : public AudioStreaming, public testing::WithParamInterface<StreamCase> {
protected:
    Trace Record(const std::string& clip, const StreamCase& c) {
        std::vector<AudioSource*> sources;
        for (int i = 0; i < c.script.sources; ++i) {
            AudioSource& source = MakeSource(clip);
            source.loop = c.script.loop;
            sources.push_back(&source);
        }
        Trace trace;
        std::vector<float> block(2 * kBlock);
        for (int b = 0; b < c.script.blocks; ++b) {
            // Cues of the same block run in the order they are listed. A seek therefore stands
            // after its Play, which would otherwise start the clip from the beginning again.
            for (const Cue& cue : c.script.cues)
                if (cue.block == b) Perform(*sources[static_cast<std::size_t>(cue.source)], cue);
            if (c.feeding == Feeding::ByFrames) world.Step(0);  // renders (and feeds) without mixing
            audio.Mix(block.data(), kBlock);
            trace.out.insert(trace.out.end(), block.begin(), block.end());
            for (const AudioSource* source : sources) {
                trace.times.push_back(source->Time());
                trace.playing.push_back(source->IsPlaying());
            }
        }
        // The sources stay in the world after the recording, so they must be silent before the
        // next one is mixed.
        for (AudioSource* source : sources) source->Stop();
        return trace;
    }

    static void Perform(AudioSource& source, const Cue& cue) {
        const std::string action = cue.action;
        if (action == "Play") source.Play();
        if (action == "Pause") source.Pause();
        if (action == "UnPause") source.UnPause();
        if (action == "Stop") source.Stop();
        if (action == "Pitch") source.SetPitch(cue.value);
        if (action == "Mute") source.SetMute(cue.value != 0);
        if (action == "Loop") source.SetLoop(cue.value != 0);
        if (action == "OneShot") source.PlayOneShot(source.clip.Get(), cue.value);
        // Negative: that far before the end.
        if (action == "Seek") source.SetTime(cue.value < 0 ? source.clip.Get()->Length() + cue.value : cue.value);
    }
};

// Index of the first value that differs, or -1.
template <class T>
long FirstDifference(const std::vector<T>& a, const std::vector<T>& b) {
    // When the lengths differ, the answer is the shorter length and the contents are not compared.
    if (a.size() != b.size()) return static_cast<long>(std::min(a.size(), b.size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

TEST_P(AudioStreamedAgainstDecoded, PlaysTheSameSamplesAndReportsTheSamePositions) {
    const StreamCase& c = GetParam();
    MakeSong(c.script.channels);
    // If the song didn't stream, the test would compare two decoded clips and prove nothing.
    ASSERT_TRUE(AudioClip::Load("song")->Streamed());
    const Trace expected = Record("song-ref", c);
    const Trace streamed = Record("song", c);
    const long sample = FirstDifference(streamed.out, expected.out);
    // The block is found by dividing by 1600 values, so sample 16000 lies in block 10. A match
    // gives -1, which is raised to 0 wherever it serves as an index.
    EXPECT_EQ(sample, -1) << "first differing output sample " << sample << " (block " << sample / (2 * kBlock)
                          << "): " << streamed.out[static_cast<std::size_t>(std::max(sample, 0L))] << " instead of "
                          << expected.out[static_cast<std::size_t>(std::max(sample, 0L))];
    EXPECT_EQ(FirstDifference(streamed.times, expected.times), -1);
    EXPECT_EQ(FirstDifference(streamed.playing, expected.playing), -1);
    // Something was heard: the comparison is not one of two silences.
    float peak = 0;
    for (float s : streamed.out) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
}

// The cues are placed around the end of the song. A seek to -0.25 meets the loop seam after 15 of
// 40 blocks. Looping is switched on at block 3 when the end is 6 blocks away, and off at block 15
// when it is 18 away. The mute at pitch 4 lasts 55 blocks, which skips about 3.7 s of song. The
// seek to 99 lies past the end, where both forms must still agree.
const Script kScripts[] = {
    {"FromTheStart", 2, 1, false, 60, {{0, 0, "Play"}}},
    {"MonoFromTheStart", 1, 1, false, 60, {{0, 0, "Play"}}},
    {"AcrossTheLoopSeam", 2, 1, true, 40, {{0, 0, "Play"}, {0, 0, "Seek", -0.25f}}},
    {"PitchedAcrossTheLoopSeam", 2, 1, true, 40, {{0, 0, "Pitch", 1.7f}, {0, 0, "Play"}, {0, 0, "Seek", -0.3f}}},
    {"PausedAndResumed", 2, 1, true, 50,
     {{0, 0, "Play"}, {10, 0, "Pause"}, {25, 0, "UnPause"}, {30, 0, "Pause"}, {31, 0, "UnPause"}}},
    {"MutedKeepsAdvancing", 2, 1, true, 60, {{0, 0, "Play"}, {5, 0, "Mute", 1}, {40, 0, "Mute", 0}}},
    // Four times the speed while muted: more frames skipped than the stream holds at once.
    {"MutedAtTopSpeed", 2, 1, true, 70, {{0, 0, "Pitch", 4}, {0, 0, "Play"}, {5, 0, "Mute", 1}, {60, 0, "Mute", 0}}},
    {"EndsWhenNotLooping", 2, 1, false, 30, {{0, 0, "Play"}, {0, 0, "Seek", -0.2f}}},
    {"LoopSwitchedOnNearTheEnd", 2, 1, false, 30, {{0, 0, "Play"}, {0, 0, "Seek", -0.1f}, {3, 0, "Loop", 1}}},
    {"LoopSwitchedOffNearTheEnd", 2, 1, true, 40, {{0, 0, "Play"}, {0, 0, "Seek", -0.3f}, {15, 0, "Loop", 0}}},
    {"SeeksBackAndForth", 2, 1, true, 40,
     {{0, 0, "Play"}, {10, 0, "Seek", 5}, {20, 0, "Seek", 0.5f}, {30, 0, "Seek", -0.01f}, {35, 0, "Seek", 99}}},
    {"ManyVoicesOfOneClip", 2, 4, true, 60,
     {{0, 0, "Play"},
      {5, 1, "Play"},
      {5, 1, "Seek", 6},
      {12, 2, "Pitch", 0.8f},
      {12, 2, "Play"},
      {20, 3, "OneShot", 0.5f},
      {25, 3, "Play"},
      {25, 3, "Seek", -0.1f},
      {40, 0, "Stop"}}},
};

// Pairs each script with both ways of feeding, so a stream that works only when it is filled ahead
// of the mix shows up.
std::vector<StreamCase> StreamCases() {
    std::vector<StreamCase> cases;
    for (const Script& script : kScripts)
        for (Feeding feeding : {Feeding::ByFrames, Feeding::OnDemand}) cases.push_back({script, feeding});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Scripts, AudioStreamedAgainstDecoded, testing::ValuesIn(StreamCases()),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                             // Each script appears twice, and GoogleTest needs unique names, so
                             // the feeding becomes part of the name.
                             return std::string(info.param.script.name) +
                                    (info.param.feeding == Feeding::ByFrames ? "_ByFrames" : "_OnDemand");
                         });

TEST_F(AudioStreaming, ADamagedStreamEndsItsVoiceWithOneErrorAndTheOthersPlayOn) {
    MakeSong(2);
    // Garbage over a stretch in the middle: the headers and the end are intact, so the load
    // succeeds and the damage is only met while playing.
    std::vector<unsigned char> bytes = SongBytes(2);
    // An exclusive or with a nonzero value changes every byte it touches, so the whole stretch of
    // 4000 bytes differs from the song.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 4000; ++i) bytes[i] ^= 0x5A;
    audio_test::WriteBytes(folder.Path() / "damaged.ogg", bytes);
    MakeWav("hum", {48000, 1, 48000, audio_test::WavFormat::S16, audio_test::Level(0.5f)});

    for (Feeding feeding : {Feeding::ByFrames, Feeding::OnDemand}) {
        SCOPED_TRACE(feeding == Feeding::ByFrames ? "fed by frames" : "decoded on demand");
        testing_support::LogCapture log;
        ASSERT_TRUE(AudioClip::Load("damaged"));
        // Loading must not report the damage; that way the single error counted later belongs to
        // playback.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        AudioSource& damaged = MakeSource("damaged");
        AudioSource& song = MakeSource("song");
        AudioSource& hum = MakeSource("hum");
        for (AudioSource* source : {&damaged, &song, &hum}) {
            source->loop = true;
            source->Play();
        }
        std::vector<float> block(2 * kBlock);
        // 510 blocks of 1/60 s are 8.5 s, exactly one pass through the song, so the damaged middle
        // is certain to be reached.
        const int blocks = static_cast<int>(kSongSeconds * 60);  // all the way round once
        for (int b = 0; b < blocks; ++b) {
            if (feeding == Feeding::ByFrames) world.Step(0);
            audio.Mix(block.data(), kBlock);
        }
        Frames(1);  // releases finished voices
        // Mixing went on long after the damage was met, yet it is reported once and not again for
        // each block.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'damaged'"));
        EXPECT_FALSE(damaged.IsPlaying());
        EXPECT_TRUE(song.IsPlaying());
        EXPECT_TRUE(hum.IsPlaying());
        EXPECT_EQ(audio.BusyVoices(), 2);
        // The extra block is the one from the frame above: 511 blocks are about 8.517 s, which
        // wraps to about 0.017 s.
        EXPECT_NEAR(song.Time(), std::fmod((blocks + 1) * kBlock / 48000.0, kSongSeconds), 1e-3);
        // With the song muted, the constant hum is the only sound expected, so anything still
        // coming from the damaged voice would shift the level from 0.5.
        song.SetMute(true);
        EXPECT_NEAR(MixedLevel(), 0.5f, 1e-4f);
        // The second pass makes new sources in the same world, so leftover voices would upset its
        // voice count and level.
        for (AudioSource* source : {&damaged, &song, &hum}) source->Stop();
    }
}

}  // namespace
