// Rendering: envelope shapes, lengths, repeatable output, seamless loops and drum brightness.
#include <gtest/gtest.h>

#include <cmath>

#include "synth/Audio.h"
#include "synth/Files.h"
#include "synth/Pitch.h"
#include "synth/Score.h"
#include "synth/Voice.h"

namespace {

using synth::kRate;

// Largest absolute sample in [from, to).
float Loudest(const synth::Audio& audio, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(audio.samples[i]));
    return peak;
}

TEST(SynthEnvelope, RisesHoldsAndReleasesOnItsFigures) {
    const synth::Envelope pad{0.01, 0.1, 0.5, 0.2};
    const synth::Envelope drum{0.001, 0.2, 0.0, 0.05};
    struct Case {
        const char* what;
        const synth::Envelope& envelope;
        double t, held, level;
    };
    const Case cases[] = {
        {"before the start", pad, -0.1, 1.0, 0.0},
        {"half way up", pad, 0.005, 1.0, 0.5},
        {"top of the attack", pad, 0.01, 1.0, 1.0},
        {"half way down the decay", pad, 0.06, 1.0, 0.5 + 0.5 * 0.125},
        {"end of the decay", pad, 0.11, 1.0, 0.5},
        {"sustained", pad, 0.9, 1.0, 0.5},
        {"half way through the release", pad, 1.1, 1.0, 0.5 * 0.125},
        {"released", pad, 1.2, 1.0, 0.0},
        {"released from inside the attack", pad, 0.105, 0.005, 0.5 * 0.125},
        {"drum half way down", drum, 0.101, 5.0, 0.125},
        {"drum rung out", drum, 0.3, 5.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.envelope.Level(c.t, c.held), c.level, 1e-9);
    }
    EXPECT_DOUBLE_EQ(pad.End(1.0), 1.2);
    EXPECT_DOUBLE_EQ(drum.End(5.0), 0.251);  // silent once the decay ends, however long held
    EXPECT_DOUBLE_EQ(drum.HitLength(), 0.201);
}

TEST(SynthVoice, ANoteFillsItsStartHeldAndReleaseAndNoMore) {
    synth::Instrument tone;
    tone.oscillators.push_back({});
    tone.envelope = {0.01, 0.05, 0.8, 0.1};
    synth::Audio out;
    synth::RenderNote(tone, {0.5, 0.25, 440.0, 0.0, 1.0, 0.0}, 1, out);
    ASSERT_EQ(out.Frames(), kRate / 2 + static_cast<std::size_t>(std::ceil(tone.envelope.End(0.25) * kRate)));
    EXPECT_EQ(Loudest(out, 0, kRate / 2), 0.0f);
    EXPECT_NEAR(Loudest(out, kRate * 6 / 10, kRate * 3 / 4), 0.8f, 0.01f);  // the sustain level of a full-scale sine
}

// Levels of the rendered file follow the score's own length and peak settings.
TEST(SynthRender, LengthAndPeakFollowTheScore) {
    const std::string tone = "instrument a\n  osc sine\n  adsr 0.01 0.1 0.7 0.1\n";
    struct Case {
        const char* what;
        std::string text;
        double seconds;
        double tolerance;
        double peakDb;
    };
    const Case cases[] = {
        // the release falls 60 dB below the peak 91 % of the way through
        {"rings out to its release", tone + "play 0 a A4 0.5", 0.591, 0.004, -3.0},
        {"cut at its length", tone + "length 0.25\npeak -6\nplay 0 a A4 0.5", 0.25, 0.0, -6.0},
        {"length in beats at the tempo", tone + "tempo 120\nlength 3\nplay 0 a A4 8", 1.5, 0.0, -3.0},
        {"a loop lasts its arrangement", tone + "tempo 120\nloop\ntrack t a\npattern p step 1\n  A4 C5 E5\n"
                                                "section s\n  t p\narrange s s", 3.0, 0.0, -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const synth::Audio audio = synth::RenderScore(synth::ParseScore(c.text, "song.txt"));
        EXPECT_NEAR(static_cast<double>(audio.Frames()) / kRate, c.seconds, c.tolerance + 1.0 / kRate);
        EXPECT_NEAR(synth::Decibels(synth::Peak(audio)), c.peakDb, 0.01);
    }
}

const char* const kNoisySong =
    "stereo\nloop\ntempo 120\necho 1/2 0.4 0.3\n"
    "instrument hiss\n  osc noise\n  adsr 0.001 0.1 0.0 0.02\n  highpass 5000\n"
    "instrument hum\n  osc saw\n  osc square pulse 0.3 detune 7\n  vibrato 5 0.2\n  lowpass 900 2\n  sweep 3000 1\n"
    "track h hum pan -0.5\ntrack d -\n"
    "pattern p step 1\n  A2 C3>G3 E3 A3m\n"
    "drums k\n  hiss x.x.XxXx\n"
    "section s\n  h p\n  d k\narrange s\n";

TEST(SynthRender, TheSameTextGivesTheSameSamplesAndBytes) {
    const synth::Audio first = synth::RenderScore(synth::ParseScore(kNoisySong, "a.txt"));
    const synth::Audio second = synth::RenderScore(synth::ParseScore(kNoisySong, "b.txt"));
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_EQ(synth::EncodeOgg(first), synth::EncodeOgg(second));
    EXPECT_EQ(synth::EncodeWav(first), synth::EncodeWav(second));
}

// Largest jump between neighbouring frames of one channel, the loop seam included when asked.
float LargestStep(const synth::Audio& audio, bool acrossTheSeam) {
    const std::size_t frames = audio.Frames();
    const auto channels = static_cast<std::size_t>(audio.channels);
    float largest = 0;
    for (std::size_t f = 1; f < frames + (acrossTheSeam ? 1 : 0); ++f)
        for (std::size_t c = 0; c < channels; ++c)
            largest = std::max(largest, std::abs(audio.samples[(f % frames) * channels + c] -
                                                 audio.samples[(f - 1) * channels + c]));
    return largest;
}

// A low note and an echo ring across the end of the loop: folded onto the start they continue
// without a jump; cut off instead, the seam clicks.
TEST(SynthLoop, SoundRingingPastTheEndContinuesAtTheStart) {
    const std::string text =
        "loop\nlength 1\necho 0.3 0.5 0.5\n"
        "instrument low\n  osc triangle\n  adsr 0.01 0.1 0.9 0.3\n"
        "play 0.3 low A2 0.65\n";
    const synth::Audio looped = synth::RenderScore(synth::ParseScore(text, "loop.txt"));
    ASSERT_EQ(looped.Frames(), static_cast<std::size_t>(kRate));
    const float inside = LargestStep(looped, false);
    EXPECT_LE(LargestStep(looped, true), inside);

    // Folded, the start carries the ringing on; cut off instead, it would stop dead at the seam.
    const synth::Audio cut = synth::RenderScore(synth::ParseScore(text.substr(5), "cut.txt"));
    ASSERT_EQ(cut.Frames(), static_cast<std::size_t>(kRate));
    EXPECT_GT(Loudest(cut, kRate - 441, kRate), 0.2f);
    EXPECT_EQ(Loudest(cut, 0, 441), 0.0f);
    EXPECT_GT(Loudest(looped, 0, 441), 0.2f);
}

TEST(SynthLoop, FoldingAddsEveryRepeatOntoThePeriod) {
    synth::Audio audio{2, {1, 10, 2, 20, 3, 30, 4, 40, 5, 50}};
    synth::FoldLoop(audio, 2);
    EXPECT_EQ(audio.samples, (std::vector<float>{1 + 3 + 5, 10 + 30 + 50, 2 + 4, 20 + 40}));
}

// Zero crossings per sample: a rough brightness, low for the kick, high for the hats.
double Crossings(const synth::Audio& audio) {
    int count = 0;
    for (std::size_t i = 1; i < audio.samples.size(); ++i)
        count += (audio.samples[i - 1] < 0) != (audio.samples[i] < 0);
    return static_cast<double>(count) / static_cast<double>(audio.samples.size());
}

TEST(SynthDrums, SharedDrumsSitWhereTheyBelongInTheSpectrum) {
    const synth::Instruments kit = synth::LoadInstruments(DARTFALL_ASSETS_DIR "/audio-src/instruments.txt");
    struct Case {
        const char* drum;
        double least, most;  // zero crossings per sample
    };
    const Case cases[] = {
        {"kick", 0.0, 0.01},    // below about 220 Hz
        {"snare", 0.02, 0.5},
        {"hat", 0.35, 1.0},     // mostly above 7 kHz
        {"crash", 0.3, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drum);
        const synth::Instrument& drum = kit.at(c.drum);
        synth::Audio audio;
        synth::RenderNote(drum, {0.0, drum.envelope.HitLength(), synth::NoteFrequency(drum.note), 0.0, 1.0, 0.0}, 7,
                          audio);
        EXPECT_GT(synth::Peak(audio), 0.05f);
        EXPECT_GE(Crossings(audio), c.least);
        EXPECT_LE(Crossings(audio), c.most);
    }
}

}  // namespace
