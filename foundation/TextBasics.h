#pragma once
// The small text operations the rest of the unit is built from, with the program's
// conventions: positions are 1-based and count UTF-16 code units, comparisons are
// exact, trimming removes blanks (U+0020) only.
#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

// The text without blanks (U+0020) at either end; tabs, line breaks and the
// ideographic space stay.
std::u16string TrimBlanks(std::u16string_view text);

// Position of the first occurrence of `token` at or after `start`, 0 when there is
// none. A start below 1 counts as 1. An empty token is found at `start` when that lies
// within the text.
int32_t FindFrom(std::u16string_view text, std::u16string_view token, int32_t start = 1);

// Up to `length` characters from `start` (a negative length: to the end). Positions
// outside the text give what lies inside it, never an error.
std::u16string_view MidText(std::u16string_view text, int32_t start, int32_t length = -1);

// Every occurrence of `find` replaced by `replacement`, left to right, replaced text not
// searched again. An empty `find` leaves the text as it is.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement);

}  // namespace kb
