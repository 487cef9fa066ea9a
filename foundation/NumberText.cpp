#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kb {

std::optional<double> ParseNumber(const std::u16string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
    while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
    if (b == e) return std::nullopt;
    std::string ascii;
    ascii.reserve(e - b);
    for (size_t i = b; i < e; ++i) {
        char16_t c = text[i];
        bool ok = (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E';
        if (!ok) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    const char* first = ascii.data();
    if (*first == '+') ++first;
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (ec != std::errc() || ptr != ascii.data() + ascii.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

template <typename Int>
static std::optional<Int> RoundTo(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double r = std::nearbyint(value);  // the default rounding mode takes halves to even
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
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return u"0";
    return Widen(buf, ptr);
}

std::u16string SingleToText(float value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return u"0";
    return Widen(buf, ptr);
}

}  // namespace kb
