// Whole-buffer steps: levels, mixing, echo, loop folding, centring and clean endings.
#include "synth/Audio.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Measures and reshapes whole buffers of interleaved samples in place. Times are counted in frames
// and multiplied by the channel count, so left samples only ever meet left ones. The peak is the
// common yardstick: Normalise scales by it and EndCleanly derives its threshold from it. The
// channel count must not be zero, since counting frames divides by it.
float Peak(const Audio& audio) {
    float peak = 0.0f;
    for (float s : audio.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double Rms(const Audio& audio) {
    if (audio.samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : audio.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(audio.samples.size()));
}

// The floor keeps the logarithm away from zero: silence reads as -240 dB.
double Decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-12)); }

void Normalise(Audio& audio, double peakDb) {
    const float peak = Peak(audio);
    if (peak <= 0.0f) return;
    // For a peak of 0.5 and a target of -3 dB the factor is 0.708 / 0.5, about 1.42.
    const auto scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : audio.samples) s *= scale;
}

void MixInto(Audio& to, const Audio& from, double gain) {
    if (to.Frames() < from.Frames()) to.SetFrames(from.Frames());
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < from.samples.size(); ++i) to.samples[i] += g * from.samples[i];
}

void AddEcho(Audio& audio, double delay, double feedback, double mix) {
    const auto step = static_cast<std::size_t>(std::lround(delay * kRate)) * static_cast<std::size_t>(audio.channels);
    if (step == 0 || mix <= 0.0) return;
    // Repeats stop once they are 60 dB below the first.
    const double repeats = feedback > 0.0 ? std::ceil(std::log(1e-3) / std::log(std::min(feedback, 0.95))) : 1.0;
    const std::size_t dry = audio.samples.size();
    // Feedback 0.5 needs 10 repeats to fall below a thousandth, so the buffer grows by ten delays.
    audio.samples.resize(dry + step * static_cast<std::size_t>(repeats), 0.0f);
    std::vector<float> wet(audio.samples.size(), 0.0f);
    // Must run upwards: each wet sample reads the one a delay earlier, which already holds the
    // repeats before it.
    for (std::size_t i = step; i < wet.size(); ++i)
        wet[i] = (i - step < dry ? audio.samples[i - step] : 0.0f) + static_cast<float>(feedback) * wet[i - step];
    for (std::size_t i = 0; i < wet.size(); ++i) audio.samples[i] += static_cast<float>(mix) * wet[i];
}

void FoldLoop(Audio& audio, std::size_t frames) {
    const std::size_t period = frames * static_cast<std::size_t>(audio.channels);
    if (period == 0) return;
    if (audio.samples.size() < period) audio.samples.resize(period, 0.0f);
    // The modulo lets a tail longer than the loop wrap several times: with a period of 4, sample 9
    // lands on sample 1.
    for (std::size_t i = period; i < audio.samples.size(); ++i) audio.samples[i % period] += audio.samples[i];
    audio.samples.resize(period);
}

void RemoveDc(Audio& audio) {
    const auto channels = static_cast<std::size_t>(audio.channels);
    const std::size_t frames = audio.Frames();
    if (frames == 0) return;
    for (std::size_t c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (std::size_t f = 0; f < frames; ++f) sum += audio.samples[f * channels + c];
        const auto mean = static_cast<float>(sum / static_cast<double>(frames));
        for (std::size_t f = 0; f < frames; ++f) audio.samples[f * channels + c] -= mean;
    }
}

void EndCleanly(Audio& audio, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(audio.channels);
    if (frames == 0) {
        const float quiet = Peak(audio) * 1e-3f;  // 60 dB below the peak
        std::size_t last = audio.samples.size();
        while (last > 0 && std::abs(audio.samples[last - 1]) <= quiet) --last;
        // Rounds up so that a frame with one audible channel is kept whole: 5 stereo samples
        // become 3 frames.
        frames = (last + channels - 1) / channels;
    }
    audio.SetFrames(frames);
    // 220 frames, about 5 ms, or the whole buffer when it is shorter.
    const std::size_t fade = std::min<std::size_t>(frames, kRate / 200);
    for (std::size_t f = 0; f < fade; ++f) {
        // Counts back from the end, so the very last frame is multiplied by 0.
        const auto level = static_cast<float>(f) / static_cast<float>(fade);
        for (std::size_t c = 0; c < channels; ++c) audio.samples[(frames - 1 - f) * channels + c] *= level;
    }
}

}  // namespace synth
