#pragma once
// Numbers as the settings file, the command line and the menu file hold them.
#include <optional>
#include <string>

namespace kb {

// The value of a numeric text: surrounding blanks, a sign and a decimal point are
// accepted; anything else (or nothing) gives no value.
std::optional<double> ParseNumber(const std::u16string& text);

// Rounds to the nearest integer, halves to even, as a 16-bit or 32-bit conversion does;
// no value when the result does not fit.
std::optional<int16_t> RoundToInt16(double value);
std::optional<int32_t> RoundToInt32(double value);

// Decimal text of a number: integers without a decimal point, others in the shortest
// form that reads back the same (single precision).
std::u16string NumberToText(double value);
std::u16string SingleToText(float value);

}  // namespace kb
