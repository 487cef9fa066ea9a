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

template <std::unsigned_integral T, int Base>
inline std::optional<T> FromChars(const char* first, const char* last) {
    T value{};
    const auto [stop, error] = std::from_chars(first, last, value, Base);
    if (error != std::errc() || stop != last) return std::nullopt;
    return value;
}

// from_chars takes no sign for an unsigned type, no blanks and no "0x": a narrow text goes
// to it as it is.
template <std::unsigned_integral T, int Base>
inline std::optional<T> Parse(std::string_view text) {
    return FromChars<T, Base>(text.data(), text.data() + text.size());
}

// A wide text is narrowed first, each unit checked: one beyond ASCII is no digit, even
// where its low byte would be one.
template <std::unsigned_integral T, int Base>
std::optional<T> Parse(std::u16string_view text) {
    char narrow[sizeof(T) * 8 + 1];  // more digits than T holds in any base from 2
    if (text.size() > sizeof narrow) {
        // Zeros in front change nothing; what is left of a value that fits T is short.
        const std::size_t first = text.find_first_not_of(u'0');
        text.remove_prefix(first == std::u16string_view::npos ? text.size() - 1 : first);
        if (text.size() > sizeof narrow) return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] > 0x7E) return std::nullopt;
        narrow[i] = static_cast<char>(text[i]);
    }
    return FromChars<T, Base>(narrow, narrow + text.size());
}

}  // namespace digits_detail

// Decimal digits ("0" to "9").
template <std::unsigned_integral T>
std::optional<T> ParseDecimal(std::string_view text) {
    return digits_detail::Parse<T, 10>(text);
}
template <std::unsigned_integral T>
std::optional<T> ParseDecimal(std::u16string_view text) {
    return digits_detail::Parse<T, 10>(text);
}

// Hexadecimal digits ("0" to "9", "a" to "f", "A" to "F").
template <std::unsigned_integral T>
std::optional<T> ParseHex(std::string_view text) {
    return digits_detail::Parse<T, 16>(text);
}
template <std::unsigned_integral T>
std::optional<T> ParseHex(std::u16string_view text) {
    return digits_detail::Parse<T, 16>(text);
}

}  // namespace kb
