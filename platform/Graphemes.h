#pragma once
// Characters as a reader sees them (extended grapheme clusters): a letter with its combining
// marks, a flag of two regional indicators, an emoji joined from several with zero-width
// joiners or given a skin tone, a Hangul syllable of its jamo, CR LF. A text cut anywhere
// else shows half a character: a lone indicator, a bare letter, an emoji missing its end.
//
// The break properties come from the Unicode Character Database, kept as data
// (GraphemeBreakTable.def, written by tools/grapheme-break-table.py).
#include <cstddef>
#include <string_view>

namespace kb {

// The end (in UTF-16 units) of the character that begins at `at`, which must be the start of
// `text` or an end this gave; text.size() at the end. A surrogate half without its other half
// counts as a code point of its own. Reads no further than the code point after the character.
size_t NextCharacterBoundary(std::u16string_view text, size_t at);

}  // namespace kb
