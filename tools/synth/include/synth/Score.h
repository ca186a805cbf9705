// Scores: sound effects and songs read from text, with their instruments, and rendered to sound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "synth/Audio.h"
#include "synth/Instrument.h"

namespace synth {

/// Feedback echo settings; delay 0 = none.
struct Echo {
    double delay = 0.0;  // beats
    double feedback = 0.0;
    double mix = 0.0;
};

/// A voice of a song: which instrument it plays (empty for drum-grid tracks) and how.
struct Track {
    std::string name;
    std::string instrument;
    double volume = 1.0;
    double pan = 0.0;
    double gate = 0.85;  // share of each note's length it is held
    double arp = 0.0;    // beats per arpeggio note; 0 = chords sound together
    int transpose = 0;   // semitones added to every pattern note
    Echo echo;
};

/// One note at a time in beats, ready to render.
struct Event {
    int track = -1;  // -1 = the score's own notes ("play" lines)
    std::string instrument;
    double beat = 0.0;
    double beats = 0.0;  // held length; drum hits ignore it and ring out
    bool hit = false;
    double frequency = 440.0;
    double slideTo = 0.0;
    double gain = 1.0;
};

/// A parsed source file.
struct Score {
    std::string file;
    double tempo = 60.0;  // beats per minute: at the default, beats are seconds
    bool stereo = false;
    bool loop = false;
    double length = 0.0;  // beats; 0 = to the end of the arrangement or the last note
    double peakDb = -3.0;
    Echo echo;
    Instruments instruments;
    std::vector<Track> tracks;
    std::vector<Event> events;
    double end = 0.0;  // beats: the end of the arrangement and of the last "play" line

    /// Seconds per beat.
    double BeatSeconds() const { return 60.0 / tempo; }
};

/// Reads a score from `text`; `file` names it in errors. Instruments of `shared` are known
/// beside those the text defines. Throws SourceError naming the file and line.
Score ParseScore(std::string_view text, const std::string& file, const Instruments& shared = {});

/// Renders every note, folds loops onto their start and normalises the peak.
Audio RenderScore(const Score& score);

}  // namespace synth
