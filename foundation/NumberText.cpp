/*
 * Reads and writes numbers as text. ReadNumber trims the given blanks, rejects any character other
 * than digits, '.', signs and 'e'/'E', and leaves the rest of the grammar to std::from_chars.
 * RoundTo and the text functions turn doubles into bounded integers and decimal text.
 */
#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kb {

NumberReading ReadNumber(std::u16string_view text, std::u16string_view blanks) {
    const size_t first = text.find_first_not_of(blanks);
    // An empty text or one of blanks alone is not numeric.
    if (first == std::u16string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    std::string ascii;
    ascii.reserve(last - first + 1);
    for (char16_t c : text.substr(first, last - first + 1)) {
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E';
        if (!allowed) return {};
        ascii += static_cast<char>(c);
    }
    // from_chars reads the rest of the grammar; it takes no "+", and after one no sign.
    const char* begin = ascii.data();
    const char* const end = ascii.data() + ascii.size();
    if (*begin == '+') {
        ++begin;
        // "+5" is read from "5"; "+-1" is rejected.
        if (begin != end && *begin == '-') return {};
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Leftover characters make the text not numeric: "1.2.3" stops at the second '.', and "1e"
    // stops at 'e'.
    if (error == std::errc::invalid_argument || stop != end) return {};
    // A well-formed text beyond the double range, such as "1e999", is numeric but has no value.
    if (error == std::errc::result_out_of_range) return {true, std::nullopt};
    return {true, value};
}

std::optional<double> ParseNumber(std::u16string_view text) { return ReadNumber(text, u" \t").value; }

template <typename Int>
static std::optional<Int> RoundTo(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double r = std::nearbyint(value);  // the default rounding mode takes halves to even
    // The range is checked after rounding: 32767.4 gives 32767 for int16, while 32767.5 rounds to
    // 32768 and gives no value.
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}

std::optional<int16_t> RoundToInt16(double value) { return RoundTo<int16_t>(value); }
std::optional<int32_t> RoundToInt32(double value) { return RoundTo<int32_t>(value); }

static std::u16string Widen(const char* begin, const char* end) { return std::u16string(begin, end); }

std::u16string NumberToText(double value) {
    char buf[64];
    // The shortest form would write 100000 as "1e+05".
    const bool whole = std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15;
    auto [ptr, ec] = whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value);
    // A conversion failure gives "0".
    if (ec != std::errc()) return u"0";
    return Widen(buf, ptr);
}

std::u16string SingleToText(float value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return u"0";
    return Widen(buf, ptr);
}

std::u16string TwoDecimalsText(float value) {
    char buf[64];  // the largest single takes 42 characters
    // The value is widened to double for printf's %.2f: 3.14159 gives "3.14".
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return Widen(buf, buf + std::strlen(buf));
}

}  // namespace kb
