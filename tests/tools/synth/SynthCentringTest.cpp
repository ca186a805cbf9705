// Centring: a looped song sits on zero however lopsided its drum hits, and a one-shot sound
// keeps its silent start and end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "synth/Audio.h"
#include "synth/Score.h"

namespace {

double Mean(const synth::Audio& audio, int channel) {
    double sum = 0.0;
    for (std::size_t f = 0; f < audio.Frames(); ++f)
        sum += audio.samples[f * static_cast<std::size_t>(audio.channels) + static_cast<std::size_t>(channel)];
    return sum / static_cast<double>(audio.Frames());
}

TEST(SynthCentring, EachChannelLosesItsOwnOffsetAndKeepsItsSteps) {
    synth::Audio audio{2, {1, -4, 2, -3, 3, -2, 6, -1}};
    synth::RemoveDc(audio);
    EXPECT_NEAR(Mean(audio, 0), 0.0, 1e-6);
    EXPECT_NEAR(Mean(audio, 1), 0.0, 1e-6);
    EXPECT_FLOAT_EQ(audio.samples[6] - audio.samples[0], 5.0f);
    EXPECT_FLOAT_EQ(audio.samples[7] - audio.samples[1], 3.0f);
    synth::Audio empty{2, {}};
    synth::RemoveDc(empty);
    EXPECT_TRUE(empty.samples.empty());
}

// A falling-pitch sine kick leaves most of its first half-wave standing: an offset under the
// whole bar unless the loop is centred.
constexpr const char* kKickBar =
    "tempo 120\nstereo\n"
    "instrument kick\n  osc sine\n  pitch 30 0.07\n  adsr 0.001 0.28 0.0 0.02\n  note G1\n"
    "track kit -\n"
    "drums beat\n  kick X...X...X...X...\n"
    "section bar\n  kit beat\n"
    "arrange bar\n";

TEST(SynthCentring, LoopedSongsAreCentredAndKeepTheirSeam) {
    const synth::Audio looped = synth::RenderScore(synth::ParseScore(std::string("loop\n") + kKickBar, "loop.txt"));
    ASSERT_GT(looped.Frames(), 0u);
    for (int c = 0; c < 2; ++c) EXPECT_NEAR(Mean(looped, c), 0.0, 1e-6);
    const std::size_t last = looped.samples.size() - 2;
    EXPECT_LT(std::abs(looped.samples[0] - looped.samples[last]), 0.05f);
}

TEST(SynthCentring, OneShotSoundsKeepTheirSilentEdges) {
    const synth::Audio once = synth::RenderScore(synth::ParseScore(kKickBar, "once.txt"));
    ASSERT_GT(once.Frames(), 0u);
    EXPECT_EQ(once.samples.front(), 0.0f);
    EXPECT_NEAR(once.samples.back(), 0.0f, 1e-4);
    EXPECT_GT(std::abs(Mean(once, 0)), 1e-4) << "the fixture no longer shows the kick's offset";
}

}  // namespace
