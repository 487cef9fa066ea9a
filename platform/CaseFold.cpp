#include "platform/CaseFold.h"

#include <algorithm>
#include <locale.h>
#include <wctype.h>

namespace kb {

namespace {

// The C library's Unicode tables, whatever locale the process runs in. Null only where
// the C library has no UTF-8 locale at all; then letters outside ASCII keep their case.
locale_t Utf8Locale() {
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, locale_t{})) return l;
        return locale_t{};
    }();
    return locale;
}

// One UTF-16 unit through the C library's mapping; a unit that maps outside the basic
// plane, or half of a surrogate pair, stays as it is.
char16_t MapUnit(char16_t c, wint_t (*map)(wint_t, locale_t)) {
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    // Kana, CJK ideographs, Yi, Lisu, Vai and Hangul have no letter case: Japanese text,
    // the program's usual, never needs the locale's tables loaded (a right-click request
    // would pay for that at every start).
    if ((c >= 0x3000 && c <= 0xA63F) || (c >= 0xAC00 && c <= 0xD7FF)) return c;
    const locale_t locale = Utf8Locale();
    if (!locale) return c;
    const wint_t mapped = map(static_cast<wint_t>(c), locale);
    return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : c;
}

}  // namespace

char16_t FoldCase(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    return MapUnit(c, towupper_l);
}

char16_t LowerCaseOf(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    return MapUnit(c, towlower_l);
}

std::u16string FoldCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = FoldCase(c);
    return out;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return FoldCase(x) == FoldCase(y);
           });
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = FoldCase(a[i]), y = FoldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace kb
