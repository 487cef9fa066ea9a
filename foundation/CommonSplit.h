#pragma once
// The program's one splitter, its field picker, quote removal and fixed-width numbers.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/DynArray.h"

namespace kb {

// Cuts `text` into items at the characters of `delimiters`.
// - No delimiter character anywhere in the text: one item, the trimmed text.
// - Simple mode (one delimiter character, no quote characters): every item trimmed, a run
//   of delimiters counts as one; with `keepDelimiters` the delimiter follows each item
//   it ended as an item of its own. `mergeRuns`, `keepLeadingEmpty` and `start` are not
//   used.
// - Otherwise the text is scanned from `start` (1-based). A character of `openers`
//   begins a quoted run that ends at the closer paired with it by position (nesting
//   counted); quotes and delimiters inside a run stay in the item. The delimiter
//   characters outside runs are then cleaned:
//     no flag:          n adjacent delimiters between items give n - 1 empty items; a
//                       single one at either end gives none, a run of n gives n - 1
//                       (one more at the front with `keepLeadingEmpty`);
//     mergeRuns:        no empty items at all;
//     keepDelimiters:   each delimiter character is an item of its own;
//     both:             each run of delimiters is one item.
// With `trim` every item is trimmed. No item at all gives an unallocated array.
// There is no limit on the number of items.
StringArray SplitQuoted(std::u16string_view text, std::u16string_view delimiters,
                        bool keepDelimiters = false, bool mergeRuns = false, bool trim = false,
                        bool keepLeadingEmpty = false, std::u16string_view openers = u"",
                        std::u16string_view closers = u"", int32_t start = 1);

// Item `index` (from 0) of SplitQuoted(text, delimiters) with the given trim flag and no
// other options; "" when there is no such item.
std::u16string GetField(std::u16string_view text, std::u16string_view delimiters,
                        int32_t index, bool trim);

// The text without one pair of enclosing double quotes, doubled quotes made single; a
// text that does not both begin and end with a double quote comes back unchanged.
std::u16string Unquote(std::u16string_view text);

// The trimmed value preceded by width - 1 copies of the first character of `pad`, of
// which the rightmost `width` characters: (7, "0", 4) gives "0007", (12345, "0", 4) gives
// "2345", ("", "0", 4) gives "000". A width below 1 gives "".
std::u16string PadLeftFixed(std::u16string_view value, std::u16string_view pad, int32_t width);
std::u16string PadLeftFixed(int64_t value, std::u16string_view pad, int32_t width);

}  // namespace kb
