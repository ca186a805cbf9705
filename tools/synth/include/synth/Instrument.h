// Instruments: oscillators, envelope, pitch drop, vibrato, filter, level and pan.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One sound source of an instrument, tuned relative to the note.
struct Oscillator {
    Wave wave = Wave::Sine;
    double gain = 1.0;
    double pulse = 0.5;   // share of the period a square spends high
    double detune = 0.0;  // cents
    int octave = 0;
};

/// Attack, decay, sustain, release. Attack rises in a straight line; decay and release fall
/// quickly then slowly, reaching their target exactly at their end.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    /// Level at `t` seconds after the note starts, for a note held `held` seconds.
    double Level(double t, double held) const;
    /// Seconds from the start until the note is silent, for a note held `held` seconds.
    double End(double held) const;
    /// Seconds a drum hit is held: until its decay ends.
    double HitLength() const { return attack + decay; }
};

enum class FilterKind { None, LowPass, HighPass, BandPass };

/// A resonant filter whose cutoff may glide to another over time.
struct Filter {
    FilterKind kind = FilterKind::None;
    double cutoff = 1000.0;
    double resonance = 0.707;
    double sweepTo = 0.0;  // Hz; 0 = no glide
    double sweepTime = 0.0;
};

/// A named sound that notes are played on.
struct Instrument {
    std::string name;
    std::vector<Oscillator> oscillators;
    Envelope envelope;
    double pitchDrop = 0.0;  // semitones above the note at the start, falling to 0
    double pitchTime = 0.0;
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones
    double vibratoDelay = 0.0;  // seconds before vibrato fades in
    Filter filter;
    double volume = 1.0;
    double pan = 0.0;  // -1 left .. 1 right
    int note = 60;     // pitch of drum hits
};

using Instruments = std::map<std::string, Instrument>;

class LineReader;
/// Applies one line of an instrument block, such as "attack 0.01" or "osc square pulse 0.25".
void ReadInstrumentSetting(Instrument& instrument, const LineReader& line);

}  // namespace synth
