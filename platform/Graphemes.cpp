#include "platform/Graphemes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace kb {
namespace {

enum class Break : uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtendedPictographic,
};

struct BreakRange {
    char32_t first;
    char32_t last;
    Break value;
};

constexpr BreakRange kBreaks[] = {
#define KB_GRAPHEME_BREAK(first, last, value) {first, last, Break::value},
#include "platform/GraphemeBreakTable.def"
#undef KB_GRAPHEME_BREAK
};

// The lookup below needs the rows in order.
constexpr bool RowsAscend() {
    for (size_t i = 0; i < std::size(kBreaks); ++i)
        if (kBreaks[i].last < kBreaks[i].first || (i > 0 && kBreaks[i].first <= kBreaks[i - 1].last)) return false;
    return true;
}
static_assert(RowsAscend());

Break BreakOf(char32_t c) {
    const auto after = std::upper_bound(std::begin(kBreaks), std::end(kBreaks), c,
                                        [](char32_t code, const BreakRange& range) { return code < range.first; });
    if (after == std::begin(kBreaks)) return Break::Other;
    const BreakRange& range = *std::prev(after);
    return c <= range.last ? range.value : Break::Other;
}

// The code point at `at` and how many units it takes (a surrogate half on its own: itself, one).
char32_t CodePointAt(std::u16string_view text, size_t at, size_t& units) {
    const char16_t first = text[at];
    if ((first & 0xFC00) == 0xD800 && at + 1 < text.size() && (text[at + 1] & 0xFC00) == 0xDC00) {
        units = 2;
        return 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
    }
    units = 1;
    return first;
}

bool IsControl(Break b) { return b == Break::Control || b == Break::CR || b == Break::LF; }

// What a character read so far says of whether the next code point joins it.
struct Character {
    Break last = Break::Other;
    // A pictograph followed by nothing but extending marks and then the joiner just read.
    bool joinerAfterPictograph = false;
    bool pictographThenExtends = false;
    // Regional indicators read last in a row: a flag is two of them.
    size_t indicators = 0;

    void Add(Break b) {
        joinerAfterPictograph = b == Break::ZWJ && pictographThenExtends;
        if (b == Break::ExtendedPictographic)
            pictographThenExtends = true;
        else if (b != Break::Extend)
            pictographThenExtends = false;
        indicators = b == Break::RegionalIndicator ? indicators + 1 : 0;
        last = b;
    }

    bool Joins(Break next) const {
        if (last == Break::CR && next == Break::LF) return true;
        if (IsControl(last) || IsControl(next)) return false;
        switch (last) {
            case Break::L:
                if (next == Break::L || next == Break::V || next == Break::LV || next == Break::LVT) return true;
                break;
            case Break::LV:
            case Break::V:
                if (next == Break::V || next == Break::T) return true;
                break;
            case Break::LVT:
            case Break::T:
                if (next == Break::T) return true;
                break;
            default: break;
        }
        if (next == Break::Extend || next == Break::ZWJ || next == Break::SpacingMark) return true;
        if (last == Break::Prepend) return true;
        if (next == Break::ExtendedPictographic && joinerAfterPictograph) return true;
        return next == Break::RegionalIndicator && indicators % 2 == 1;
    }
};

}  // namespace

size_t NextCharacterBoundary(std::u16string_view text, size_t at) {
    if (at >= text.size()) return text.size();
    Character character;
    size_t units = 0;
    character.Add(BreakOf(CodePointAt(text, at, units)));
    size_t end = at + units;
    while (end < text.size()) {
        const Break next = BreakOf(CodePointAt(text, end, units));
        if (!character.Joins(next)) break;
        character.Add(next);
        end += units;
    }
    return end;
}

}  // namespace kb
