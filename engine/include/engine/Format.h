// Number-to-text formats of the HUD and the debug overlay, independent of the C locale.
#pragma once

#include <string>

namespace engine::Format {

/// Decimal integer zero-padded to at least `digits` digits; the sign goes in front ("-0000042").
std::string PadInt(int value, int digits);
/// Fixed-point text with `decimals` digits after the point (none for 0), rounded half away from
/// zero on the value as it prints ("2.25" -> "2.3", "0.35" -> "0.4"); a value that rounds to
/// zero has no minus sign.
std::string FormatFixed(float value, int decimals);
/// Same as the float form, rounding the shortest text of the double.
std::string FormatFixed(double value, int decimals);

}  // namespace engine::Format
