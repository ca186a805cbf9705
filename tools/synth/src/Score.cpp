// Reading scores: directives, instrument blocks, patterns, drum grids, sections and the
// arrangement, all turned into a list of timed notes as they are read.
#include "synth/Score.h"

#include <algorithm>
#include <array>
#include <set>

#include "synth/Pitch.h"
#include "synth/Text.h"

namespace synth {
namespace {

// Turns score text into a Score in one pass: Run takes the lines in order, sends those opening
// with a word from this table to Directive, and treats the rest as content of the block opened
// last. Blocks fill instruments, patterns and sections that later lines look up by name, so a
// thing must be defined above its first use. Arrange then walks a section's parts and passes their
// notes to Emit, which appends events timed in beats, while Play appends its events directly. Bad
// input stops the parse with a SourceError.
constexpr std::array<std::string_view, 13> kDirectives = {
    "tempo", "stereo", "loop", "length", "peak", "echo", "instrument",
    "track", "pattern", "drums", "section", "arrange", "play"};

// Also used by NewName: section lines and drum rows begin with a track or instrument name, and a
// name equal to a directive would be routed to Directive instead of the open block.
bool IsDirective(std::string_view word) {
    return std::find(kDirectives.begin(), kDirectives.end(), word) != kDirectives.end();
}

// Loudness of the marks of a drum grid.
double HitGain(char mark) {
    switch (mark) {
        case 'X': return 1.0;
        case 'x': return 0.75;
        case 'o': return 0.4;
        // Zero doubles as "not a mark". A '.' lands here too, so DrumRow has to test for it before
        // calling a mark unknown.
        default: return 0.0;
    }
}

// Times are in beats from the start of the pattern. A drum hit carries an instrument and no notes;
// a melodic note is the reverse, and Emit tells them apart by the instrument. A slideTo of -1
// means no glide, which no written note can collide with, since the lowest, Cb0, is 11.
struct PatternNote {
    double beat = 0.0;
    double beats = 0.0;
    std::vector<int> notes;
    int slideTo = -1;
    double gain = 1.0;
    std::string instrument;  // drum hits only
};

// The step is the length of one drum mark or of a word without ":N". The beats total grows as
// lines are read and decides when Arrange starts the next pattern.
struct Pattern {
    bool drums = false;
    double step = 0.25;
    double beats = 0.0;
    std::vector<PatternNote> notes;
};

// The pointers lead into the parser's pattern map. They stay valid while more patterns are added,
// because a std::map does not move its elements and nothing is erased.
struct Part {
    int track = 0;
    std::vector<const Pattern*> patterns;
};

// The length is that of the longest part; Arrange repeats the shorter ones to fill it.
struct Section {
    double beats = 0.0;
    std::vector<Part> parts;
};

class Parser {
public:
    Parser(const std::string& file, const Instruments& shared) {
        score_.file = file;
        score_.instruments = shared;
    }

    Score Run(std::string_view text) {
        for (const Line& line : SplitLines(text)) {
            const LineReader reader(score_.file, line);
            if (IsDirective(line.words.front())) {
                // The old block is closed before the directive runs, because its error messages
                // need the name and line that Open is about to overwrite.
                EndBlock();
                Directive(reader);
            } else {
                BlockLine(reader);
            }
        }
        // The last block has no directive after it, so it is checked here.
        EndBlock();
        if (score_.loop && score_.length <= 0.0 && score_.end <= 0.0)
            throw SourceError(score_.file, 0, "a loop needs a length or notes");
        return std::move(score_);
    }

private:
    enum class Block { None, Instrument, Pattern, Section };

    void Directive(const LineReader& line) {
        const std::string& key = line.Word(0);
        if (key == "tempo") {
            line.Expect(2, 2);
            score_.tempo = line.Number(1, 20.0, 400.0);
        } else if (key == "stereo" || key == "loop") {
            line.Expect(1, 1);
            (key == "stereo" ? score_.stereo : score_.loop) = true;
        } else if (key == "length") {
            line.Expect(2, 2);
            score_.length = line.Number(1, 0.001, 100000.0);
        } else if (key == "peak") {
            line.Expect(2, 2);
            score_.peakDb = line.Number(1, -40.0, 0.0);
        } else if (key == "echo") {
            line.Expect(4, 4);
            score_.echo = ReadEcho(line, 1);
        } else if (key == "instrument") {
            StartInstrument(line);
        } else if (key == "track") {
            AddTrack(line);
        } else if (key == "pattern" || key == "drums") {
            StartPattern(line, key == "drums");
        } else if (key == "section") {
            line.Expect(2, 2);
            // The count is taken before operator[] inserts the section, so a new name is not
            // mistaken for a duplicate.
            section_ = &sections_[NewName(line, sections_.count(line.Word(1)) > 0)];
            block_ = Block::Section;
            Open(line);
        } else if (key == "arrange") {
            line.Expect(2, 1000);
            // Sections are laid end to end in the order written, and a further arrange line
            // carries on where the last one stopped.
            for (std::size_t i = 1; i < line.Size(); ++i) Arrange(line, i);
        } else {
            Play(line);
        }
    }

    // Remembers where the block began, since an empty block is noticed only when the next
    // directive or the end of the text closes it.
    void Open(const LineReader& line) {
        blockName_ = line.Word(1);
        blockLine_ = line.LineNumber();
    }

    void BlockLine(const LineReader& line) {
        switch (block_) {
            // Fail throws, so control does not fall into the next case.
            case Block::None: line.Fail("unknown directive '" + line.Word(0) + "'");
            case Block::Instrument: ReadInstrumentSetting(*instrument_, line); break;
            case Block::Pattern: pattern_->drums ? DrumRow(line) : PatternLine(line); break;
            case Block::Section: SectionLine(line); break;
        }
    }

    void EndBlock() {
        auto fail = [&](const std::string& what) { throw SourceError(score_.file, blockLine_, what); };
        if (block_ == Block::Instrument && instrument_->oscillators.empty())
            fail("instrument '" + blockName_ + "' has no osc line");
        // Arrange moves forward by each pattern's length, so a part made of zero-length patterns
        // would loop forever. A pattern of rests alone has a length and passes.
        if (block_ == Block::Pattern && pattern_->beats <= 0.0) fail("pattern '" + blockName_ + "' is empty");
        if (block_ == Block::Section && section_->beats <= 0.0) fail("section '" + blockName_ + "' is empty");
        block_ = Block::None;
    }

    // The name a block or track defines: not a directive, not "-", not taken.
    const std::string& NewName(const LineReader& line, bool taken) {
        const std::string& name = line.Word(1);
        // A "-" is what a track line writes in place of an instrument, so it cannot name one.
        if (IsDirective(name) || name == "-") line.Fail("'" + name + "' cannot be used as a name");
        if (taken) line.Fail("'" + name + "' is already defined");
        return name;
    }

    // The delay is in beats and RenderScore turns it into seconds. Feedback stays below 1 so that
    // the repeats die away.
    Echo ReadEcho(const LineReader& line, std::size_t at) {
        return {line.Number(at, 0.001, 64.0), line.Number(at + 1, 0.0, 0.95), line.Number(at + 2, 0.0, 1.0)};
    }

    void StartInstrument(const LineReader& line) {
        line.Expect(2, 2);
        // Only names defined in this score count as taken, so a score may replace a shared
        // instrument once but may not define the same one twice.
        const std::string& name = NewName(line, localInstruments_.count(line.Word(1)) > 0);
        localInstruments_.insert(name);
        // The entry is reset to defaults below, so a replacement inherits nothing from the shared
        // instrument of that name.
        instrument_ = &score_.instruments[name];
        *instrument_ = Instrument{};
        instrument_->name = name;
        block_ = Block::Instrument;
        Open(line);
    }

    const Instrument& FindInstrument(const LineReader& line, std::size_t at) {
        const auto found = score_.instruments.find(line.Word(at));
        if (found == score_.instruments.end()) line.Fail("unknown instrument '" + line.Word(at) + "'");
        return found->second;
    }

    void AddTrack(const LineReader& line) {
        line.Expect(3, 16);
        Track track;
        track.name = NewName(line, tracks_.count(line.Word(1)) > 0);
        // With "-" the instrument stays empty, and SectionLine then accepts only drum patterns on
        // the track.
        if (line.Word(2) != "-") track.instrument = FindInstrument(line, 2).name;
        // Settings come as key and value. An echo has three values, so its branch skips two words
        // more. A key with its value missing fails inside Word, and a fractional transpose is cut
        // toward zero.
        for (std::size_t i = 3; i < line.Size(); i += 2) {
            const std::string& key = line.Word(i);
            if (key == "volume") track.volume = line.Number(i + 1, 0.0, 4.0);
            else if (key == "pan") track.pan = line.Number(i + 1, -1.0, 1.0);
            else if (key == "gate") track.gate = line.Number(i + 1, 0.05, 1.0);
            else if (key == "arp") track.arp = line.Number(i + 1, 0.01, 16.0);
            else if (key == "transpose") track.transpose = static_cast<int>(line.Number(i + 1, -48.0, 48.0));
            else if (key == "echo") track.echo = ReadEcho(line, i + 1), i += 2;
            else line.Fail("unknown track setting '" + key + "' (volume, pan, gate, arp, transpose, echo)");
        }
        // The index is stored before the push, when the size is still the new track's position. An
        // index also survives the vector growing, unlike a pointer.
        tracks_[track.name] = static_cast<int>(score_.tracks.size());
        score_.tracks.push_back(std::move(track));
    }

    void StartPattern(const LineReader& line, bool drums) {
        line.Expect(2, 4);
        pattern_ = &patterns_[NewName(line, patterns_.count(line.Word(1)) > 0)];
        pattern_->drums = drums;
        if (line.Size() > 2) {
            // The size test also catches a bare "step" with no number after it.
            if (line.Word(2) != "step" || line.Size() != 4) line.Fail("expected 'step BEATS' after the name");
            pattern_->step = line.Number(3, 0.001, 64.0);
        }
        block_ = Block::Pattern;
        Open(line);
    }

    // Words such as "E5", "A3m:4", "C4+E4+G4:2", "G4>C5:2" (a glide) or ".:2" (a rest).
    void PatternLine(const LineReader& line) {
        for (std::size_t i = 0; i < line.Size(); ++i) {
            const std::string& word = line.Word(i);
            const std::size_t colon = word.find(':');
            double steps = 1.0;
            if (colon != std::string::npos) {
                // The length may be a fraction: with a step of 0.25, "C4:2" lasts 0.5 beats and
                // "C4:1/2" lasts 0.125.
                const auto count = ReadNumber(std::string_view(word).substr(colon + 1));
                if (!count || *count <= 0.0) line.Fail("bad length in '" + word + "'");
                steps = *count;
            }
            const std::string_view pitch = std::string_view(word).substr(0, colon);
            const double length = steps * pattern_->step;
            if (pitch != ".") {
                // The note starts at the length reached so far, so a second line of a pattern
                // continues the first one instead of sounding with it.
                PatternNote note{pattern_->beats, length, {}, -1, 1.0, {}};
                const std::size_t arrow = pitch.find('>');
                auto notes = ParseNotes(pitch.substr(0, arrow));
                if (!notes) line.Fail("'" + word + "' is not a note, chord or rest");
                note.notes = *notes;
                if (arrow != std::string_view::npos) {
                    auto target = NoteNumber(pitch.substr(arrow + 1));
                    // Only a single note can glide; "C4+E4>G4" is refused, as is a missing target.
                    if (!target || note.notes.size() != 1) line.Fail("bad glide '" + word + "'");
                    note.slideTo = *target;
                }
                pattern_->notes.push_back(std::move(note));
            }
            // Rests skip the note above but still take up their time.
            pattern_->beats += length;
        }
    }

    // "kick x...x...|x..ox..." : marks X (loud), x, o (soft) and . (silent); bars '|' are ignored.
    void DrumRow(const LineReader& line) {
        line.Expect(2, 1000);
        const std::string instrument = FindInstrument(line, 0).name;
        // Each row starts again at beat 0, so rows sound together, unlike the lines of a melodic
        // pattern.
        double beat = 0.0;
        for (std::size_t i = 1; i < line.Size(); ++i) {
            for (char mark : line.Word(i)) {
                if (mark == '|') continue;
                if (mark != '.' && HitGain(mark) == 0.0)
                    line.Fail(std::string("unknown drum mark '") + mark + "' (X, x, o, .)");
                // The hit has no length of its own: RenderScore takes it from the instrument's
                // envelope.
                if (mark != '.') pattern_->notes.push_back({beat, 0.0, {}, -1, HitGain(mark), instrument});
                beat += pattern_->step;
            }
        }
        // The longest row sets the length: 16 marks at a step of 0.25 make 4 beats, and a shorter
        // row is silent for the rest.
        pattern_->beats = std::max(pattern_->beats, beat);
    }

    void SectionLine(const LineReader& line) {
        line.Expect(2, 1000);
        const auto track = tracks_.find(line.Word(0));
        if (track == tracks_.end()) line.Fail("unknown track '" + line.Word(0) + "'");
        Part part{track->second, {}};
        double beats = 0.0;
        for (std::size_t i = 1; i < line.Size(); ++i) {
            const auto pattern = patterns_.find(line.Word(i));
            if (pattern == patterns_.end()) line.Fail("unknown pattern '" + line.Word(i) + "'");
            if (!pattern->second.drums && score_.tracks[track->second].instrument.empty())
                line.Fail("track '" + line.Word(0) + "' has no instrument for pattern '" + line.Word(i) + "'");
            part.patterns.push_back(&pattern->second);
            beats += pattern->second.beats;
        }
        section_->beats = std::max(section_->beats, beats);
        section_->parts.push_back(std::move(part));
    }

    // Appends a section at the end of the arrangement; each track repeats its patterns to fill it.
    void Arrange(const LineReader& line, std::size_t at) {
        const auto found = sections_.find(line.Word(at));
        if (found == sections_.end()) line.Fail("unknown section '" + line.Word(at) + "'");
        const Section& section = found->second;
        for (const Part& part : section.parts) {
            double offset = 0.0;
            // Patterns are cycled until the section is full. With patterns of 3 and 2 beats in a
            // section of 7, they start at 0, 3 and 5, and the last pass keeps only notes that
            // begin before its beat 2. The small margin stops rounding in sums of fractional steps
            // from adding another pass.
            for (std::size_t i = 0; offset < section.beats - 1e-9; ++i) {
                const Pattern& pattern = *part.patterns[i % part.patterns.size()];
                for (const PatternNote& note : pattern.notes)
                    if (offset + note.beat < section.beats - 1e-9) Emit(part.track, note, arrangedTo_ + offset);
                offset += pattern.beats;
            }
        }
        // Moved on only after all parts are placed, because they share the same starting beat.
        arrangedTo_ += section.beats;
        score_.end = std::max(score_.end, arrangedTo_);
    }

    void Emit(int trackIndex, const PatternNote& note, double at) {
        const Track& track = score_.tracks[static_cast<std::size_t>(trackIndex)];
        Event event;
        event.track = trackIndex;
        event.gain = note.gain;
        // Drum hits use their instrument's own note and ignore the track's instrument, transpose,
        // gate and arp.
        if (!note.instrument.empty()) {
            event.instrument = note.instrument;
            event.beat = at + note.beat;
            event.hit = true;
            event.frequency = NoteFrequency(score_.instruments.at(note.instrument).note);
            score_.events.push_back(event);
            return;
        }
        event.instrument = track.instrument;
        // A frequency of 0 tells RenderNote that there is no glide.
        event.slideTo = note.slideTo >= 0 ? NoteFrequency(note.slideTo + track.transpose) : 0.0;
        const bool arpeggio = track.arp > 0.0 && note.notes.size() > 1;
        // Without an arpeggio the step equals the whole note, so the loop below runs once and
        // emits the full chord.
        const double step = arpeggio ? track.arp : note.beats;
        std::size_t index = 0;
        // A three-note chord of 1 beat with an arp of 0.25 plays its notes 0, 1, 2, 0 at offsets
        // 0, 0.25, 0.5 and 0.75.
        for (double offset = 0.0; offset < note.beats - 1e-9; offset += step, ++index) {
            const std::size_t first = arpeggio ? index % note.notes.size() : 0;
            const std::size_t last = arpeggio ? first + 1 : note.notes.size();
            for (std::size_t n = first; n < last; ++n) {
                event.beat = at + note.beat + offset;
                // The last step is cut to what remains: 1 beat with an arp of 0.4 gives 0.4, 0.4
                // and 0.2, each then shortened by the gate.
                event.beats = std::min(step, note.beats - offset) * track.gate;
                event.frequency = NoteFrequency(note.notes[n] + track.transpose);
                score_.events.push_back(event);
            }
        }
    }

    // play BEAT INSTRUMENT NOTES BEATS [to NOTE] [gain G]
    void Play(const LineReader& line) {
        line.Expect(5, 9);
        Event event;
        event.beat = line.Number(1, 0.0, 100000.0);
        event.instrument = FindInstrument(line, 2).name;
        const auto notes = ParseNotes(line.Word(3));
        if (!notes) line.Fail("'" + line.Word(3) + "' is not a note or chord");
        event.beats = line.Number(4, 0.0, 100000.0);
        for (std::size_t i = 5; i < line.Size(); i += 2) {
            const std::string& key = line.Word(i);
            if (key == "to") {
                const auto target = NoteNumber(line.Word(i + 1));
                if (!target) line.Fail("'" + line.Word(i + 1) + "' is not a note name");
                event.slideTo = NoteFrequency(*target);
            } else if (key == "gain") {
                event.gain = line.Number(i + 1, 0.0, 4.0);
            } else {
                line.Fail("unknown play setting '" + key + "' (to, gain)");
            }
        }
        // Every note of a chord becomes its own event with the same start, length, glide target
        // and gain.
        for (int note : *notes) {
            event.frequency = NoteFrequency(note);
            score_.events.push_back(event);
        }
        score_.end = std::max(score_.end, event.beat + event.beats);
    }

    Score score_;
    Block block_ = Block::None;
    std::string blockName_;
    int blockLine_ = 0;
    // Each of these three is meaningful only while block_ names its kind.
    Instrument* instrument_ = nullptr;
    Pattern* pattern_ = nullptr;
    Section* section_ = nullptr;
    std::set<std::string> localInstruments_;
    std::map<std::string, Pattern> patterns_;
    std::map<std::string, Section> sections_;
    std::map<std::string, int> tracks_;
    // Kept apart from score_.end, because a late play note extends the score without moving where
    // the next section begins.
    double arrangedTo_ = 0.0;
};

}  // namespace

Score ParseScore(std::string_view text, const std::string& file, const Instruments& shared) {
    return Parser(file, shared).Run(text);
}

}  // namespace synth
