// Note names, chord symbols and equal-temperament frequencies.
#include "synth/Pitch.h"

#include <cmath>
#include <string>

namespace synth {
namespace {

// Semitones above the root of each chord quality written after a note.
struct Quality {
    std::string_view suffix;
    std::vector<int> intervals;
};

const Quality kQualities[] = {
    {"M", {0, 4, 7}},    {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}},  {"M7", {0, 4, 7, 11}},
    {"m7", {0, 3, 7, 10}}, {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}}, {"dim", {0, 3, 6}},
    {"aug", {0, 4, 8}},  {"5", {0, 7}},        {"add9", {0, 4, 7, 14}},
};

// Reads a note name off the front of `word`; how many characters it took, 0 if none.
std::size_t ReadNote(std::string_view word, int& note) {
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (word.empty() || word[0] < 'A' || word[0] > 'G') return 0;
    int semitone = kLetters[word[0] - 'A'];
    std::size_t at = 1;
    if (at < word.size() && (word[at] == '#' || word[at] == 'b')) semitone += word[at++] == '#' ? 1 : -1;
    if (at >= word.size() || word[at] < '0' || word[at] > '9') return 0;
    note = 12 * (word[at] - '0' + 1) + semitone;
    return at + 1;
}

}  // namespace

std::optional<int> NoteNumber(std::string_view name) {
    int note = 0;
    if (ReadNote(name, note) != name.size() || name.empty()) return std::nullopt;
    return note;
}

double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::optional<std::vector<int>> ParseNotes(std::string_view word) {
    std::vector<int> notes;
    if (word.find('+') != std::string_view::npos) {
        while (!word.empty()) {
            const std::size_t plus = word.find('+');
            auto note = NoteNumber(word.substr(0, plus));
            if (!note) return std::nullopt;
            notes.push_back(*note);
            word = plus == std::string_view::npos ? std::string_view() : word.substr(plus + 1);
            if (plus != std::string_view::npos && word.empty()) return std::nullopt;
        }
        return notes;
    }
    int root = 0;
    const std::size_t used = ReadNote(word, root);
    if (used == 0) return std::nullopt;
    const std::string_view suffix = word.substr(used);
    if (suffix.empty()) return std::vector<int>{root};
    for (const Quality& quality : kQualities) {
        if (quality.suffix != suffix) continue;
        for (int interval : quality.intervals) notes.push_back(root + interval);
        return notes;
    }
    return std::nullopt;
}

}  // namespace synth
