// Reading the synthesizer's text files: lines of words, numbers, and errors naming file and line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

/// A fault in a source file; what() reads "file:line: message".
class SourceError : public std::runtime_error {
public:
    /// Builds the message from the file name, the line number (0 = the whole file) and the fault.
    SourceError(const std::string& file, int line, const std::string& message);
};

/// One line that holds something: its number (from 1) and its words.
struct Line {
    int number = 0;
    std::vector<std::string> words;
};

/// A number written as "0.25", "-3" or a fraction "1/4"; none when unreadable.
std::optional<double> ReadNumber(std::string_view word);

/// Splits a text into lines of words; a word starting with '#' starts a comment (a '#' inside a
/// word is a sharp), blank lines are dropped.
std::vector<Line> SplitLines(std::string_view text);

/// Reads the words of one line, failing with the file and line on anything unreadable.
class LineReader {
public:
    /// Reads `line` of `file`.
    LineReader(const std::string& file, const Line& line) : file_(file), line_(line) {}

    /// The line's number in its file.
    int LineNumber() const { return line_.number; }
    /// Count of words.
    std::size_t Size() const { return line_.words.size(); }
    /// The word at `index`; fails when the line is shorter.
    const std::string& Word(std::size_t index) const;
    /// The word at `index` as a number: "0.25", "-3" or a fraction "1/4".
    double Number(std::size_t index) const;
    /// Like Number, but also refuses values outside [low, high].
    double Number(std::size_t index, double low, double high) const;
    /// Fails unless the line has between `least` and `most` words.
    void Expect(std::size_t least, std::size_t most) const;
    /// Throws a SourceError for this line.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const std::string& file_;
    const Line& line_;
};

}  // namespace synth
