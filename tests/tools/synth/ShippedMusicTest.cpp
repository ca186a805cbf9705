// Every music track the game ships, as the build rendered it: long enough, looping without a
// click at the seam, centred on zero, and rendered the same way every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "synth/Files.h"
#include "synth/Score.h"

namespace {

const std::filesystem::path kSources = DARTFALL_ASSETS_DIR "/audio-src";

std::vector<std::filesystem::path> MusicSources() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSources / "music"))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The step a listener hears as the sound's ordinary motion: most sample-to-sample steps of one
// channel are no larger than this.
float TypicalStep(const std::vector<float>& samples, int channels) {
    std::vector<float> steps;
    steps.reserve(samples.size());
    for (std::size_t i = static_cast<std::size_t>(channels); i < samples.size(); ++i)
        steps.push_back(std::abs(samples[i] - samples[i - static_cast<std::size_t>(channels)]));
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

class ShippedMusic : public testing::Test {
protected:
    ShippedMusic() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(DARTFALL_ASSETS_DIR "/resources");
    }
    ~ShippedMusic() override { engine::Resources::SetRoot(previousRoot_); }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(ShippedMusic, EveryTrackLastsAMinuteAndLoopsWithoutAClick) {
    const auto sources = MusicSources();
    ASSERT_FALSE(sources.empty());
    for (const auto& source : sources) {
        const std::string name = source.stem().string();
        SCOPED_TRACE(name);
        const auto clip = engine::AudioClip::Load("Music/" + name, engine::ClipStorage::Decoded);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->Length(), 60.0f);
        const auto& samples = clip->Samples();
        const int channels = clip->Channels();
        ASSERT_GT(samples.size(), static_cast<std::size_t>(channels) * synth::kRate);

        const float typical = TypicalStep(samples, channels);
        const std::size_t last = samples.size() - static_cast<std::size_t>(channels);
        for (int c = 0; c < channels; ++c) {
            const float seam = std::abs(samples[static_cast<std::size_t>(c)] - samples[last + static_cast<std::size_t>(c)]);
            EXPECT_LE(seam, typical) << "channel " << c << " jumps at the loop point";
        }

        // Near-zero DC: no offset under the loop for the seam to jump across.
        double sum = 0.0;
        for (float s : samples) sum += s;
        EXPECT_LT(std::abs(sum / static_cast<double>(samples.size())), 0.01);
    }
}

TEST_F(ShippedMusic, EveryTrackRendersToTheSameBytesTwice) {
    const auto instruments = synth::LoadInstruments(kSources / "instruments.txt");
    for (const auto& source : MusicSources()) {
        SCOPED_TRACE(source.filename().string());
        synth::Score score = synth::ParseScore(Read(source), source.string(), instruments);
        // The opening bars keep the test quick under the sanitizers.
        std::erase_if(score.events, [](const synth::Event& event) { return event.beat >= 8.0; });
        score.length = 8.0;
        const auto first = synth::EncodeOgg(synth::RenderScore(score));
        const auto second = synth::EncodeOgg(synth::RenderScore(score));
        EXPECT_EQ(first, second);
    }
}

}  // namespace
