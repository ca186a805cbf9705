// Rendering one note of an instrument into a buffer.
#pragma once

#include <cstdint>

#include "synth/Audio.h"
#include "synth/Instrument.h"

namespace synth {

/// One note to play: when, how long held, pitch (with an optional glide) and level.
struct Note {
    double start = 0.0;  // seconds
    double held = 0.0;   // seconds
    double frequency = 440.0;
    double slideTo = 0.0;  // Hz reached at the end of the held time; 0 = no glide
    double gain = 1.0;
    double pan = 0.0;  // added to the instrument's pan
};

/// Adds `note` played on `instrument` into `out` (growing it to hold the whole note), panned
/// when stereo. Noise comes from `seed`, so the same note always sounds the same.
void RenderNote(const Instrument& instrument, const Note& note, std::uint32_t seed, Audio& out);

}  // namespace synth
