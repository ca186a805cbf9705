// One note: band-limited oscillators, pitch drop, vibrato, glide, filter, envelope and pan.
#include "synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace synth {
namespace {

// Pitch and filter settings are worked out once per block of samples, far faster than the ear.
constexpr std::size_t kControlBlock = 16;
// Noise takes a new value this many times per period of its note: high notes give white noise,
// low ones a grainy rumble.
constexpr double kNoiseSteps = 16.0;

// Cubing makes a value that runs from 1 to 0 drop quickly and then settle: halfway it is already
// 0.125.
double Fall(double x) { return x * x * x; }

// Smooths the jump of a saw or square edge over one sample, removing most aliasing.
double PolyBlep(double t, double dt) {
    // Here t is the phase from 0 to 1 and dt the phase step per sample. At t = 0 the result is -1,
    // which lifts a saw from -1 to 0, the middle of its jump; just before the wrap it nears 1 and
    // pulls the saw down to 0 as well.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 0x6D2B79F5u) {
        // A shift-and-xor generator never leaves zero, so a zero state would give constant output.
        if (state_ == 0) state_ = 1;
    }
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The upper 24 bits are scaled to the range from -1 up to, but not including, 1.
        return static_cast<double>(state_ >> 8) * (2.0 / 16777216.0) - 1.0;
    }

private:
    std::uint32_t state_;
};

// State-variable filter, trapezoidal form: stays stable while its cutoff moves.
class StateVariableFilter {
public:
    void Tune(double cutoff, double resonance) {
        // The upper clamp keeps the tangent away from half the sample rate, where it grows without
        // bound.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0, 0.45 * kRate) / kRate);
        k_ = 1.0 / resonance;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double Process(FilterKind kind, double in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // These two values carry the filter's memory between samples. Tune leaves them alone, so
        // the cutoff can move in the middle of a note.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        if (kind == FilterKind::LowPass) return v2;
        if (kind == FilterKind::BandPass) return v1;
        return in - k_ * v1 - v2;
    }

private:
    // With these starting coefficients the filter passes nothing useful, so Tune must come before
    // Process; RenderNote does that on its first sample.
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, ic1_ = 0.0, ic2_ = 0.0;
};

struct OscillatorState {
    double ratio = 1.0;  // of the note's frequency
    double phase = 0.0;
    double held = 0.0;   // current noise value
};

double Sample(const Oscillator& osc, const OscillatorState& state, double dt) {
    const double t = state.phase;
    switch (osc.wave) {
        case Wave::Sine: return std::sin(2.0 * std::numbers::pi * t);
        case Wave::Saw: return 2.0 * t - 1.0 - PolyBlep(t, dt);
        // Runs from -1 at t = 0 to 1 at 0.5 and back. It has no jump, so it needs no PolyBlep.
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(t - 0.5);
        case Wave::Square: {
            // Phase measured from the falling edge: with a pulse of 0.25, t = 0.3 gives 0.05, so
            // the smoothing applies there too.
            const double falling = std::fmod(t + 1.0 - osc.pulse, 1.0);
            return (t < osc.pulse ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(falling, dt);
        }
        case Wave::Noise: return state.held;
    }
    return 0.0;
}

void Advance(const Oscillator& osc, OscillatorState& state, double dt, NoiseSource& noise) {
    // Capped at one cycle, since a sample can use no more than one new noise value.
    const double step = osc.wave == Wave::Noise ? std::min(dt * kNoiseSteps, 1.0) : dt;
    state.phase += step;
    if (state.phase >= 1.0 || (osc.wave == Wave::Noise && step >= 1.0)) {
        state.phase -= std::floor(state.phase);
        if (osc.wave == Wave::Noise) state.held = noise.Next();
    }
}

// Semitones the note sits away from its written pitch at `t` seconds.
double PitchOffset(const Instrument& in, double t) {
    double semitones = 0.0;
    // A drop of 12 semitones has shrunk to 1.5 halfway through pitchTime.
    if (in.pitchTime > 0.0 && t < in.pitchTime) semitones += in.pitchDrop * Fall(1.0 - t / in.pitchTime);
    if (in.vibratoDepth > 0.0 && t > in.vibratoDelay) {
        const double since = t - in.vibratoDelay;
        // The depth grows over 0.15 seconds and the sine starts at zero, so vibrato sets in
        // without a pitch jump.
        semitones += in.vibratoDepth * std::min(since / 0.15, 1.0) *
                     std::sin(2.0 * std::numbers::pi * in.vibratoRate * since);
    }
    return semitones;
}

double Cutoff(const Filter& filter, double t) {
    if (filter.sweepTo <= 0.0) return filter.cutoff;
    const double x = filter.sweepTime > 0.0 ? std::min(t / filter.sweepTime, 1.0) : 1.0;
    // The sweep moves by equal ratios: from 200 to 3200 it passes 800 at the halfway point.
    return filter.cutoff * std::pow(filter.sweepTo / filter.cutoff, x);
}

}  // namespace

void RenderNote(const Instrument& in, const Note& note, std::uint32_t seed, Audio& out) {
    const auto first = static_cast<std::size_t>(std::max(0L, std::lround(note.start * kRate)));
    const auto count = static_cast<std::size_t>(std::ceil(in.envelope.End(note.held) * kRate));
    // The buffer must grow before the write pointer is taken below, as resizing may move the
    // samples.
    if (out.Frames() < first + count) out.SetFrames(first + count);

    std::vector<OscillatorState> states(in.oscillators.size());
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i].ratio = std::pow(2.0, in.oscillators[i].octave + in.oscillators[i].detune / 1200.0);
    NoiseSource noise(seed);
    // Without a first value, noise would be silent until its phase first wraps.
    for (OscillatorState& state : states) state.held = noise.Next();
    StateVariableFilter filter;

    const double pan = std::clamp(in.pan + note.pan, -1.0, 1.0);
    const double gain = in.volume * note.gain;
    // Cosine and sine keep the total power even across the pan range: the centre gives each side
    // about 0.707. Mono ignores pan.
    const double left = out.channels == 2 ? gain * std::cos((pan + 1.0) * std::numbers::pi / 4.0) : gain;
    const double right = gain * std::sin((pan + 1.0) * std::numbers::pi / 4.0);
    // Measured in octaves, so a glide from C4 to C5 is 1.
    const double glide = note.slideTo > 0.0 ? std::log2(note.slideTo / note.frequency) : 0.0;

    double frequency = note.frequency;
    float* write = out.samples.data() + first * static_cast<std::size_t>(out.channels);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % kControlBlock == 0) {
            // The glide ends when the held time does. A note held for no time takes its target
            // pitch at once, which avoids dividing by zero.
            const double slid = note.held > 0.0 ? glide * std::min(t / note.held, 1.0) : glide;
            frequency = note.frequency * std::pow(2.0, slid + PitchOffset(in, t) / 12.0);
            if (in.filter.kind != FilterKind::None) filter.Tune(Cutoff(in.filter, t), in.filter.resonance);
        }
        double value = 0.0;
        for (std::size_t o = 0; o < states.size(); ++o) {
            const double dt = frequency * states[o].ratio / kRate;
            value += in.oscillators[o].gain * Sample(in.oscillators[o], states[o], dt);
            Advance(in.oscillators[o], states[o], dt, noise);
        }
        if (in.filter.kind != FilterKind::None) value = filter.Process(in.filter.kind, value);
        // The envelope comes after the filter, so any ringing of the filter fades with the note.
        value *= in.envelope.Level(t, note.held);
        *write++ += static_cast<float>(left * value);
        if (out.channels == 2) *write++ += static_cast<float>(right * value);
    }
}

}  // namespace synth
