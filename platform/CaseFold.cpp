#include "platform/CaseFold.h"

#include <algorithm>

namespace kb {

char16_t FoldCase(char16_t c) {
    struct Range {
        char16_t first, last;
        int shift;
    };
    // Lower-case runs and the distance to their upper-case letters.
    static constexpr Range kRanges[] = {
        {u'a', u'z', -32},
        {0x00E0, 0x00FE, -32},  // à..þ (÷ excepted below)
        {0x03B1, 0x03C9, -32},  // α..ω (ς excepted below)
        {0x0430, 0x044F, -32},  // а..я
        {0x0450, 0x045F, -80},  // ѐ..џ
        {0xFF41, 0xFF5A, -32},  // ａ..ｚ
    };
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    if (c == 0x00F7) return c;
    if (c == 0x03C2) return 0x03A3;
    for (const auto& r : kRanges)
        if (c >= r.first && c <= r.last) return static_cast<char16_t>(c + r.shift);
    return c;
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
