// Envelope shapes and the settings lines of instrument blocks.
#include "synth/Instrument.h"

#include <algorithm>
#include <string_view>

#include "synth/Pitch.h"
#include "synth/Text.h"

namespace synth {
namespace {

// Shortest attack and release: anything quicker clicks.
constexpr double kMinAttack = 0.001;
constexpr double kMinRelease = 0.003;

// Falls fast then slowly as `x` goes from 1 to 0, close to a natural decay.
double Fall(double x) { return x * x * x; }

// Level while the note is still held. The attack floor also prevents a division by zero, and a
// decay of 0 skips straight to the sustain. With the default envelope, 0.055 s is halfway through
// the decay: 0.7 + 0.3 * 0.125 = 0.7375.
double HeldLevel(const Envelope& e, double t) {
    const double attack = std::max(e.attack, kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    if (t < e.decay) return e.sustain + (1.0 - e.sustain) * Fall(1.0 - t / e.decay);
    return e.sustain;
}

struct WaveName {
    std::string_view name;
    Wave wave;
};
constexpr WaveName kWaves[] = {{"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
                               {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};

Oscillator ReadOscillator(const LineReader& line) {
    Oscillator osc;
    const auto wave = std::find_if(std::begin(kWaves), std::end(kWaves),
                                   [&](const WaveName& w) { return w.name == line.Word(1); });
    if (wave == std::end(kWaves))
        line.Fail("unknown wave '" + line.Word(1) + "' (sine, square, saw, triangle, noise)");
    osc.wave = wave->wave;
    // Settings come as key and value pairs after the wave name, in any order; a repeated key keeps
    // its last value. Octaves are cut to whole numbers, so 1.5 counts as 1.
    for (std::size_t i = 2; i < line.Size(); i += 2) {
        const std::string& key = line.Word(i);
        if (key == "pulse") osc.pulse = line.Number(i + 1, 0.01, 0.99);
        else if (key == "gain") osc.gain = line.Number(i + 1, 0.0, 4.0);
        else if (key == "detune") osc.detune = line.Number(i + 1, -1200.0, 1200.0);
        else if (key == "octave") osc.octave = static_cast<int>(line.Number(i + 1, -4.0, 4.0));
        else line.Fail("unknown oscillator setting '" + key + "' (pulse, gain, detune, octave)");
    }
    return osc;
}

// An instrument has one filter, so a later filter line replaces the kind and cutoff of an earlier
// one. Leaving out the resonance keeps the value already set, and the sweep is not touched.
void ReadFilter(Filter& filter, FilterKind kind, const LineReader& line) {
    line.Expect(2, 3);
    filter.kind = kind;
    filter.cutoff = line.Number(1, 20.0, 20000.0);
    if (line.Size() > 2) filter.resonance = line.Number(2, 0.1, 20.0);
}

}  // namespace

// The release starts from the level reached at the moment of letting go, not from the sustain, so
// a note released early does not jump. With attack 0.1 and held 0.05 it falls from 0.5, and
// halfway through the release it stands at 0.5 * 0.125 = 0.0625.
double Envelope::Level(double t, double held) const {
    if (t < 0.0) return 0.0;
    if (t < held) return HeldLevel(*this, t);
    const double x = (t - held) / std::max(release, kMinRelease);
    return x >= 1.0 ? 0.0 : HeldLevel(*this, held) * Fall(1.0 - x);
}

// Uses the same floors as Level, so the note is silent by the time given here. With no sustain the
// sound is over once the decay ends, however long the note is held: the default attack, decay and
// release with sustain 0 and held 2 give 0.155 s instead of 2.05 s.
double Envelope::End(double held) const {
    if (sustain <= 0.0) held = std::min(held, std::max(attack, kMinAttack) + decay);
    return held + std::max(release, kMinRelease);
}

// Picks the setting by the line's first word. Each "osc" line adds an oscillator, while other
// settings overwrite what an earlier line set. Word counts and ranges are checked here, so
// rendering gets values within known limits.
void ReadInstrumentSetting(Instrument& in, const LineReader& line) {
    const std::string& key = line.Word(0);
    auto single = [&](double low, double high) {
        line.Expect(2, 2);
        return line.Number(1, low, high);
    };
    if (key == "osc") {
        // At most 10 words: "osc", the wave and four pairs of setting and value.
        line.Expect(2, 10);
        in.oscillators.push_back(ReadOscillator(line));
    } else if (key == "attack") {
        in.envelope.attack = single(0.0, 30.0);
    } else if (key == "decay") {
        in.envelope.decay = single(0.0, 30.0);
    } else if (key == "sustain") {
        in.envelope.sustain = single(0.0, 1.0);
    } else if (key == "release") {
        in.envelope.release = single(0.0, 30.0);
    } else if (key == "adsr") {
        line.Expect(5, 5);
        // The values follow the field order of Envelope: attack, decay, sustain, release.
        in.envelope = {line.Number(1, 0.0, 30.0), line.Number(2, 0.0, 30.0), line.Number(3, 0.0, 1.0),
                       line.Number(4, 0.0, 30.0)};
    } else if (key == "pitch") {
        line.Expect(3, 3);
        // A negative drop starts below the note and rises to it.
        in.pitchDrop = line.Number(1, -96.0, 96.0);
        in.pitchTime = line.Number(2, 0.0, 30.0);
    } else if (key == "vibrato") {
        line.Expect(3, 4);
        in.vibratoRate = line.Number(1, 0.0, 50.0);
        in.vibratoDepth = line.Number(2, 0.0, 12.0);
        if (line.Size() > 3) in.vibratoDelay = line.Number(3, 0.0, 30.0);
    } else if (key == "lowpass") {
        ReadFilter(in.filter, FilterKind::LowPass, line);
    } else if (key == "highpass") {
        ReadFilter(in.filter, FilterKind::HighPass, line);
    } else if (key == "bandpass") {
        ReadFilter(in.filter, FilterKind::BandPass, line);
    } else if (key == "sweep") {
        // Sets only the glide, so it may stand before or after the line that chooses the filter
        // kind.
        line.Expect(3, 3);
        in.filter.sweepTo = line.Number(1, 20.0, 20000.0);
        in.filter.sweepTime = line.Number(2, 0.0, 30.0);
    } else if (key == "volume") {
        in.volume = single(0.0, 4.0);
    } else if (key == "pan") {
        in.pan = single(-1.0, 1.0);
    } else if (key == "note") {
        line.Expect(2, 2);
        auto note = NoteNumber(line.Word(1));
        if (!note) line.Fail("'" + line.Word(1) + "' is not a note name");
        in.note = *note;
    } else {
        line.Fail("unknown instrument setting '" + key + "'");
    }
}

}  // namespace synth
