#pragma once
// Text search and editing functions. Positions are 1-based and count UTF-16 code units;
// comparisons are exact unless a function says otherwise; list strings are cut at every
// occurrence of their delimiter (SplitList).
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/DynArray.h"

namespace kb {

// Position of the earliest of the comma-separated tokens at or after `start`, 0 when
// none is found. `tokenLength` and `tokenIndex` receive the found token's length and
// its index in the list (0 and -1 when none). Of two tokens at the same position the
// earlier one in the list wins.
int32_t InStrFirstOf(int32_t start, std::u16string_view text, std::u16string_view tokenList,
                     int32_t& tokenLength, int32_t& tokenIndex);

// Occurrences of the set's characters in the text, letter case ignored; a character
// that stands twice in the set counts twice.
int16_t CountCharsOf(std::u16string_view text, std::u16string_view charSet);

// Order code for SortIndex and SortStrings: smallest first. Any other code sorts
// largest first.
constexpr int32_t kSortAscending = 4096;

// Indexes of the array's elements in sorted order (exact comparison; among equal
// elements the one with the higher index comes first). Unallocated for an unallocated
// array.
LongArray SortIndex(const StringArray& array, int32_t orderCode);
// The array's elements in SortIndex order.
StringArray SortStrings(const StringArray& array, int32_t orderCode);

// The text without surrounding blanks, then without surrounding tabs (blanks exposed by
// that stay).
std::u16string TrimTabs(std::u16string_view text);

// The line without comments: with `cutLineComment` everything from the first "//" is
// dropped; complete "/* ... */" pairs are removed. With `multiLine` a "*/" with no "/*"
// before it ends a comment opened on an earlier line (everything up to it goes,
// `openComments` + 1), and a "/*" with no "*/" after it opens one (everything from it
// goes, `openComments` - 1). Without `multiLine` such leftovers stay in the line.
std::u16string StripComments(std::u16string_view line, bool multiLine, bool cutLineComment,
                             int32_t& openComments);

// The text without the sections from `startMarker` through `endMarker` that are searched
// for from `start`: section number `section` (0-based) or, with -1, every section. An
// unclosed chosen section drops the rest of the text. `start` moves past the end marker
// of each section passed.
std::u16string DeleteBetween(std::u16string_view text, std::u16string_view startMarker,
                             std::u16string_view endMarker, int32_t section, int32_t& start);

// The text between the markers of section number `section` (0-based) searched for from
// `start`; "" when there is no such section.
std::u16string GetBetween(std::u16string_view text, std::u16string_view startMarker,
                          std::u16string_view endMarker, int32_t section, int32_t start);

// The text between the first `startMarker` at or after `position` and the `endMarker`
// after it. An empty start marker begins at `position`; an empty end marker runs to the
// end. Found: `position` moves to the character after the end marker. Start marker not
// found: "" and `position` becomes 0. End marker not found: "" and `position` is where
// the start marker was found.
std::u16string GetBetweenFrom(int32_t& position, std::u16string_view text,
                              std::u16string_view startMarker, std::u16string_view endMarker);

// The text without the characters `first` to `last`, both included (-1: to the end).
std::u16string DeleteRange(std::u16string_view text, int32_t first, int32_t last);

// Replaces every occurrence of item i of `findList` by item i of `replaceList`, item by
// item in list order, each acting on the result of the ones before. An item with no
// partner in `replaceList` is skipped.
std::u16string ReplaceList(std::u16string_view text, std::u16string_view findList,
                           std::u16string_view replaceList, std::u16string_view delimiter);

// The text without any character of the set.
std::u16string RemoveChars(std::u16string_view text, std::u16string_view charSet);
// The text without any occurrence of the list's items, removed item by item in list order.
std::u16string RemoveList(std::u16string_view text, std::u16string_view list,
                          std::u16string_view delimiter);
// The text without carriage returns, line feeds and tabs.
std::u16string RemoveTabsAndBreaks(std::u16string_view text);

// The text when it is numeric, else "0", and then `text` itself becomes "0". Numeric:
// optional blanks, an optional sign, digits with an optional decimal point (at least
// one digit), an optional exponent ("e" or "E", optional sign, digits), optional blanks.
std::u16string NumericOrZero(std::u16string& text);

// Number of leading characters equal to `character`; 0 when `character` is not exactly
// one character.
int32_t CountLeadingChar(std::u16string_view text, std::u16string_view character);

}  // namespace kb
