// Splitting source texts into lines of words and reading numbers off them.
#include "synth/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace synth {
namespace {

// Breaks source text into numbered lines of words and reads checked numbers from them. SplitLines
// produces the lines, a LineReader wraps one of them with its file name, and its accessors go
// through ReadNumber and ParseDouble. Failed checks in the reader end in Fail, which throws a
// SourceError whose text begins with the place built here, so callers need no error returns.
std::string Where(const std::string& file, int line) {
    return line > 0 ? file + ":" + std::to_string(line) : file;
}

// %g drops trailing zeros, so a limit of 20.0 appears as "20" in messages.
std::string Show(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// from_chars does not accept a leading '+', so it is removed first. The whole text must be used
// up, which rejects "3x", and "inf" and "nan" fail the finite test.
bool ParseDouble(std::string_view text, double& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    return fault == std::errc() && stop == end && !text.empty() && std::isfinite(value);
}

}  // namespace

// Accepts a plain number or one fraction, so "1/4" gives 0.25. "1/2/3" fails because "2/3" is not
// a plain number, and a zero divisor is refused.
std::optional<double> ReadNumber(std::string_view word) {
    double value = 0;
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) {
        if (ParseDouble(word, value)) return value;
        return std::nullopt;
    }
    double over = 0;
    if (ParseDouble(word.substr(0, slash), value) && ParseDouble(word.substr(slash + 1), over) && over != 0)
        return value / over;
    return std::nullopt;
}

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(Where(file, line) + ": " + message) {}

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t newline = text.find('\n');
        std::string_view row = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        Line line{number, {}};
        std::size_t at = 0;
        while (at < row.size()) {
            const std::size_t start = row.find_first_not_of(" \t\r", at);
            // A '#' opening a word starts a comment; inside a word it is a sharp, as in F#4.
            if (start == std::string_view::npos || row[start] == '#') break;
            const std::size_t stop = std::min(row.find_first_of(" \t\r", start), row.size());
            line.words.emplace_back(row.substr(start, stop - start));
            at = stop;
        }
        // Blank and comment lines are dropped but still counted, so errors give the true line.
        // Every line kept has at least one word, which the calls to front() rely on.
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

const std::string& LineReader::Word(std::size_t index) const {
    if (index >= line_.words.size()) Fail("'" + line_.words.front() + "' needs more values");
    return line_.words[index];
}

double LineReader::Number(std::size_t index) const {
    const std::string& word = Word(index);
    const auto value = ReadNumber(word);
    if (!value) Fail("'" + word + "' is not a number");
    return *value;
}

// Both limits are allowed. The message quotes the word as written, not the parsed value.
double LineReader::Number(std::size_t index, double low, double high) const {
    const double value = Number(index);
    if (value < low || value > high)
        Fail("'" + Word(index) + "' is outside " + Show(low) + ".." + Show(high));
    return value;
}

// The counts include the first word, so Expect(2, 2) means a key and exactly one value.
void LineReader::Expect(std::size_t least, std::size_t most) const {
    if (Size() < least) Fail("'" + line_.words.front() + "' needs more values");
    if (Size() > most) Fail("'" + line_.words.front() + "' has too many values");
}

void LineReader::Fail(const std::string& message) const { throw SourceError(file_, line_.number, message); }

}  // namespace synth
