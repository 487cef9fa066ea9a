#pragma once
// Numbers as the settings file, the command line and the menu file hold them.
#include <optional>
#include <string>
#include <string_view>

namespace kb {

// What the program's numeric rules make of a text: blanks (the characters of `blanks`)
// around it, an optional sign, digits with an optional decimal point (one digit at
// least), an optional exponent with digits. Nothing else: no letters, no "inf", no
// hexadecimal, no full-width digits. `numeric` tells whether the text is written so;
// `value` is its value, nothing when it is not or lies beyond the range of a double.
struct NumberReading {
    bool numeric = false;
    std::optional<double> value;
};
NumberReading ReadNumber(std::u16string_view text, std::u16string_view blanks);

// The value of a numeric text by the rules above, blanks being spaces and TABs.
std::optional<double> ParseNumber(std::u16string_view text);

// Rounds to the nearest integer, halves to even, as a 16-bit or 32-bit conversion does;
// no value when the result does not fit.
std::optional<int16_t> RoundToInt16(double value);
std::optional<int32_t> RoundToInt32(double value);

// Decimal text of a number: whole numbers below 10^15 as their digits (no decimal point,
// no exponent), others in the shortest form that reads back the same (SingleToText:
// single precision).
std::u16string NumberToText(double value);
std::u16string SingleToText(float value);
// Fixed-point text with two decimals and at least one digit before the point ("1.00").
std::u16string TwoDecimalsText(float value);

}  // namespace kb
