// Note names ("A4", "C#5", "Bb2"), chord symbols ("A3m", "G3M7") and their frequencies.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace synth {

/// Note number of a name such as "C4" (60) or "A4" (69); none when it is not a note name.
std::optional<int> NoteNumber(std::string_view name);

/// Frequency in Hz of a note number, equal temperament with A4 = 440 Hz.
double NoteFrequency(double note);

/// The notes of a pitch word: one note ("C4"), a chord on a root ("A3m", "F3M7", "D3sus4")
/// or stacked notes ("C4+E4+G4"); none when unreadable.
std::optional<std::vector<int>> ParseNotes(std::string_view word);

}  // namespace synth
