// Number-to-text formats, built from std::to_chars so that no locale changes the output.
#include "engine/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine::Format {
namespace {

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Carries from the last digit: "199" becomes "200".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when every digit was 9, so "99" grows to "100". An empty string becomes "1", which
    // ScaledDigits relies on when it rounds up to the first digit.
    digits.insert(digits.begin(), '1');
}

// Shortest decimal text that reads back as the same value: digits[0] stands for 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <class T>
Decimal ShortestDecimal(T magnitude) {
    char buffer[64];  // "d.ddde+XX"
    // 1234.5 is written as "1.2345e+03", which gives digits "12345" and exponent 3.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    std::size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    std::string_view exponent = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus.
    if (exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
    return d;
}

// The magnitude times 10^decimals, rounded half away from zero, as a string of digits.
std::string ScaledDigits(const Decimal& d, int decimals) {
    // Counts the digits that survive. For 1.25 with one decimal it is 2, so "12" is kept and the
    // following 5 rounds it to "13". For 0.6 with no decimals it is 0, and the 6 turns the empty
    // string into "1". Below 0 the value is too small to round up.
    long keep = long{d.exponent} + 1 + decimals;
    std::string scaled;
    if (keep > 0) {
        scaled = d.digits.substr(0, static_cast<std::size_t>(keep));
        scaled.resize(static_cast<std::size_t>(keep), '0');
    }
    if (keep >= 0 && keep < static_cast<long>(d.digits.size()) && d.digits[static_cast<std::size_t>(keep)] >= '5')
        Increment(scaled);
    return scaled;
}

template <class T>
std::string Fixed(T value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    decimals = std::max(0, decimals);
    std::string text = ScaledDigits(ShortestDecimal(std::abs(value)), decimals);
    // Tested after rounding, so that -0.04 with one decimal prints "0.0" and not "-0.0".
    bool isZero = std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
    auto width = static_cast<std::size_t>(decimals) + 1;
    // Guarantees a digit before the point: 0.05 with two decimals arrives as "5", is padded to
    // "005" and becomes "0.05".
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    if (decimals > 0) text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
    if (value < 0 && !isZero) text.insert(text.begin(), '-');
    return text;
}

}  // namespace

std::string PadInt(int value, int digits) {
    // Widened first because the lowest int has no positive counterpart in int. The sign is not
    // counted in digits, so -5 padded to 3 gives "-005".
    std::string text = std::to_string(std::abs(std::int64_t{value}));
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    if (value < 0) text.insert(text.begin(), '-');
    return text;
}

// Stays in float, as widening to double would bring in digits that the float's shortest text does
// not have.
std::string FormatFixed(float value, int decimals) { return Fixed(value, decimals); }
std::string FormatFixed(double value, int decimals) { return Fixed(value, decimals); }

}  // namespace engine::Format
