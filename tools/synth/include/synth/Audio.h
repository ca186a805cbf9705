// A buffer of float samples and the whole-buffer steps: mixing, echo, loop folding, levels.
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

/// Sample rate of everything the synthesizer makes.
inline constexpr int kRate = 44100;

/// Interleaved samples at kRate, mono or stereo.
struct Audio {
    int channels = 1;
    std::vector<float> samples;

    /// Sample frames (one sample per channel).
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    /// Grows (with silence) or cuts to `frames`.
    void SetFrames(std::size_t frames) { samples.resize(frames * static_cast<std::size_t>(channels), 0.0f); }
};

/// Largest absolute sample.
float Peak(const Audio& audio);
/// Root mean square of all samples.
double Rms(const Audio& audio);
/// Decibels of a linear level (full scale = 0 dB).
double Decibels(double level);

/// Scales so that the peak sits at `peakDb` (e.g. -3); silence stays silent.
void Normalise(Audio& audio, double peakDb);
/// Adds `from` into `to` at `gain`, growing `to` when `from` is longer (same channel count).
void MixInto(Audio& to, const Audio& from, double gain);
/// Feedback echo: repeats `delay` seconds apart, each `feedback` times the last, added at `mix`;
/// the buffer grows to hold the repeats until they are inaudible.
void AddEcho(Audio& audio, double delay, double feedback, double mix);
/// Adds everything past `frames` back onto the start and cuts there, so the buffer played in a
/// loop sounds like one endless performance.
void FoldLoop(Audio& audio, std::size_t frames);
/// Subtracts each channel's mean, centring the buffer on zero. Every sample of a channel moves
/// alike, so a folded loop keeps its seamless join.
void RemoveDc(Audio& audio);
/// Cuts to `frames` (when 0: drops the tail quieter than 60 dB below the peak) and fades the
/// last few milliseconds out.
void EndCleanly(Audio& audio, std::size_t frames);

}  // namespace synth
