#pragma once
// Whole numbers written as bare digits, as the program's files, sections, page texts and
// command lines hold them: "0042", "dword:0000ffff", "%E6". One reading for all of them.
//
// The text is digits of the base and nothing else: at least one, no sign, no blanks, no
// "0x"; leading zeros count for nothing. A value beyond T, or any other text, gives
// nothing. Text of UTF-16 code units is read the same way (a unit beyond ASCII is no
// digit).
#include <charconv>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>

namespace kb {
namespace digits_detail {

template <std::unsigned_integral T, typename Char>
std::optional<T> Parse(std::basic_string_view<Char> text, int base) {
    if (text.empty()) return std::nullopt;
    // Zeros in front change nothing; what is left of a value that fits T is short.
    std::size_t first = 0;
    while (first + 1 < text.size() && text[first] == Char('0')) ++first;
    text.remove_prefix(first);
    char narrow[2 * sizeof(T) * 4 + 1];  // more digits than T holds in any base from 2
    if (text.size() > sizeof narrow) {
        // Too long for T, if every unit is a digit; either way, no value.
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto unit = text[i];
        if (unit < Char(0x21) || unit > Char(0x7E)) return std::nullopt;
        narrow[i] = static_cast<char>(unit);
    }
    T value{};
    const char* const end = narrow + text.size();
    const auto [stop, error] = std::from_chars(narrow, end, value, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace digits_detail

// Decimal digits ("0" to "9").
template <std::unsigned_integral T>
std::optional<T> ParseDecimal(std::string_view text) {
    return digits_detail::Parse<T>(text, 10);
}
template <std::unsigned_integral T>
std::optional<T> ParseDecimal(std::u16string_view text) {
    return digits_detail::Parse<T>(text, 10);
}

// Hexadecimal digits ("0" to "9", "a" to "f", "A" to "F").
template <std::unsigned_integral T>
std::optional<T> ParseHex(std::string_view text) {
    return digits_detail::Parse<T>(text, 16);
}
template <std::unsigned_integral T>
std::optional<T> ParseHex(std::u16string_view text) {
    return digits_detail::Parse<T>(text, 16);
}

}  // namespace kb
