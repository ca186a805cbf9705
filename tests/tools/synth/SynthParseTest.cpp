// The synthesizer's text: note names and chords, and parse errors that name the file and line.
#include <gtest/gtest.h>

#include <cmath>

#include "synth/Pitch.h"
#include "synth/Score.h"
#include "synth/Text.h"

namespace {

// Follows the score text upwards: names become note numbers and frequencies, chord words become
// lists of notes, raw text becomes numbered lines of words, and whole scores become either an
// error or a list of timed events. No sound is rendered; the arrangement tests read the events
// straight from the parsed score, with times in beats. They work out expected pitches with
// NoteFrequency, whose values this first test pins, so a failure here can make those fail as well.
TEST(SynthPitch, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        double hertz;
    };
    const Case cases[] = {
        {"A4", 440.0},     {"A0", 27.5},        {"C4", 261.6256}, {"C#5", 554.3653}, {"Db5", 554.3653},
        {"Bb3", 233.0819}, {"B3", 246.9417},    {"Cb4", 246.9417}, {"C8", 4186.009}, {"G1", 48.99943},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto note = synth::NoteNumber(c.name);
        ASSERT_TRUE(note);
        EXPECT_NEAR(synth::NoteFrequency(*note), c.hertz, c.hertz * 1e-6);
    }
    for (const char* bad : {"", "H4", "a4", "A", "A#", "A10", "C4m", "4C"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(synth::NoteNumber(bad));
    }
}

TEST(SynthPitch, ChordsAndStackedNotesSpellTheirNotes) {
    struct Case {
        const char* word;
        std::vector<int> notes;
    };
    // Chord notes are semitones above the root: A3 is 57 and a minor chord adds 3 and 7, giving
    // 57, 60, 64. The sus4 chord adds 5 and 7, so D3 at 50 gives 50, 55, 57.
    const Case cases[] = {
        {"G3", {55}},
        {"A3m", {57, 60, 64}},
        {"C4M", {60, 64, 67}},
        {"C4M7", {60, 64, 67, 71}},
        {"D3sus4", {50, 55, 57}},
        {"B3dim", {59, 62, 65}},
        {"C4+E4+G4", {60, 64, 67}},
        {"F#2+C#3", {42, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const auto notes = synth::ParseNotes(c.word);
        ASSERT_TRUE(notes);
        EXPECT_EQ(*notes, c.notes);
    }
    // Each side of a plus needs a complete note, and a chord needs its octave, so "Cm" and the
    // "Am" in "C4+Am" are refused.
    for (const char* bad : {"C4x", "C4+", "+C4", "C4++E4", "Cm", "C4+Am"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(synth::ParseNotes(bad));
    }
}

TEST(SynthText, CommentsStartWordsButSharpsStayInNotes) {
    // Only the play line survives, yet it keeps number 3 because the heading and the blank line
    // are counted. A # opens a comment at the start of a word, not inside F#4.
    const auto lines = synth::SplitLines("# heading\n\n  play 0 a F#4 1  # the sharp stays\n#x\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"play", "0", "a", "F#4", "1"}));
}

// Each source is read as "song.txt"; the fault must be reported at its line with its reason.
TEST(SynthParseErrors, NameTheFileTheLineAndTheFault) {
    const std::string tone = "instrument a\n  osc sine\n";  // lines 1-2
    struct Case {
        std::string text;
        int line;
        const char* fault;
    };
    const Case cases[] = {
        {"tempo fast", 1, "'fast' is not a number"},
        {"tempo 1000", 1, "'1000' is outside 20..400"},
        {"frobnicate 3", 1, "unknown directive 'frobnicate'"},
        {"\n\nplay 0 nobody C4 1", 3, "unknown instrument 'nobody'"},
        {tone + "  wobble 3", 3, "unknown instrument setting 'wobble'"},
        {tone + "  osc wiggle", 3, "unknown wave 'wiggle'"},
        {tone + "  attack", 3, "'attack' needs more values"},
        {"instrument a\n  attack 0.1\ntempo 90", 1, "instrument 'a' has no osc line"},
        {tone + "instrument a\n  osc saw", 3, "'a' is already defined"},
        {tone + "play 0 a C4 1 to Z9", 3, "'Z9' is not a note name"},
        {tone + "play 0 a C4", 3, "'play' needs more values"},
        {tone + "pattern p\n  C4 H9 D4", 4, "'H9' is not a note, chord or rest"},
        {tone + "pattern p\n  C4:0", 4, "bad length in 'C4:0'"},
        {tone + "pattern p\n\ntempo 90", 3, "pattern 'p' is empty"},
        {tone + "drums d\n  a x..z", 4, "unknown drum mark 'z'"},
        {tone + "track t a wobble 1", 3, "unknown track setting 'wobble'"},
        {tone + "track loop a", 3, "'loop' cannot be used as a name"},
        {"section s\n  lead p", 2, "unknown track 'lead'"},
        {tone + "track t a\nsection s\n  t nothing", 5, "unknown pattern 'nothing'"},
        {tone + "track t -\npattern p\n  C4\nsection s\n  t p", 7, "track 't' has no instrument for pattern 'p'"},
        {"arrange verse", 1, "unknown section 'verse'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            synth::ParseScore(c.text, "song.txt");
            // Reached only when parsing succeeds, which would otherwise let the case pass
            // unnoticed. It does not stop the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const synth::SourceError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(message.rfind("song.txt:" + std::to_string(c.line) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

TEST(SynthParseErrors, ALoopWithNothingToRepeatNamesTheFile) {
    try {
        synth::ParseScore("loop\n", "empty.txt");
        ADD_FAILURE() << "no error";
    } catch (const synth::SourceError& e) {
        // The whole text is at fault rather than one line, so the message carries no line number.
        EXPECT_STREQ(e.what(), "empty.txt: a loop needs a length or notes");
    }
}

// Sections repeat each track's patterns to the longest track; the arrangement plays them in turn.
TEST(SynthArrangement, TracksRepeatToFillTheirSectionAndSectionsFollowEachOther) {
    const synth::Score score = synth::ParseScore(
        "instrument a\n  osc sine\n"
        "track tune a gate 1 transpose 12\ntrack beat -\n"
        "pattern two step 1\n  C4 D4\n"
        "pattern four step 1\n  A3m:4\n"
        "drums hit step 1/4\n  a X.o.\n"
        "section s\n  tune two four\n  beat hit\n"
        "arrange s s\n",
        "song.txt");
    EXPECT_DOUBLE_EQ(score.end, 12.0);  // the section lasts 2 + 4 beats, played twice
    std::vector<std::pair<double, double>> tune, hits;
    // Drum hits are kept with their gain and notes with their frequency, the value checked for
    // each below.
    for (const synth::Event& e : score.events) (e.hit ? hits : tune).emplace_back(e.beat, e.hit ? e.gain : e.frequency);
    // "two" then "four" on the tune track; the one-beat drum bar repeats six times a section.
    ASSERT_EQ(tune.size(), 10u);
    // The track's transpose of 12 lifts C4 from 60 to 72, and the chord's root A3 from 57 to 69.
    EXPECT_NEAR(tune[0].second, synth::NoteFrequency(72), 1e-9);
    EXPECT_DOUBLE_EQ(tune[2].first, 2.0);
    EXPECT_NEAR(tune[2].second, synth::NoteFrequency(69), 1e-9);
    // Each pass gives five events: C4, D4 and the three chord notes at beat 2. Index 5 is
    // therefore the first note of the second pass, at beat 6.
    EXPECT_DOUBLE_EQ(tune[5].first, 6.0);
    ASSERT_EQ(hits.size(), 24u);
    // The marks are a quarter beat apart, so the o in third place falls at 0.5. Two hits a bar,
    // six bars a section and two sections make 24, the last at 11 + 0.5.
    EXPECT_DOUBLE_EQ(hits[1].first, 0.5);
    EXPECT_DOUBLE_EQ(hits[1].second, 0.4);
    EXPECT_DOUBLE_EQ(hits.back().first, 11.5);
}

TEST(SynthArrangement, AnArpeggioBreaksAChordIntoRisingSteps) {
    const synth::Score score = synth::ParseScore(
        "instrument a\n  osc sine\ntrack t a arp 1/4 gate 1\npattern p step 1\n  C4M\nsection s\n  t p\narrange s\n",
        "song.txt");
    ASSERT_EQ(score.events.size(), 4u);
    // The one-beat chord splits into four quarter-beat steps but has three notes, so the fourth
    // step wraps round to the root.
    const int expected[] = {60, 64, 67, 60};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(score.events[i].beat, 0.25 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(score.events[i].beats, 0.25);
        EXPECT_NEAR(score.events[i].frequency, synth::NoteFrequency(expected[i]), 1e-9);
    }
}

}  // namespace
