#pragma once
// Turning HTML character references back into characters.
#include <string>
#include <string_view>

namespace kb {

// Replaces, in this order and each throughout the result of the one before:
// "&quot;" -> '"', "&amp;" -> "&", "&lt;" -> "<", "&gt;" -> ">", "&nbsp;" -> " ",
// "&#39;" -> "'", "&copy;" -> "(C)", and the wave dash U+301C -> U+FF5E. So "&amp;lt;"
// gives "<". Matching is case-sensitive; no other reference is known.
std::u16string DecodeHtmlEntities(std::u16string_view text);

// Replaces every decimal reference ("&#", digits of a value up to 65535, ";") by the
// character with that UTF-16 code, a space giving nothing, until none is left: a
// reference that a replacement forms anew is decoded too ("&#38;#65;" gives "A"). Any
// other "&#" stays as it is.
std::u16string DecodeNumericEntities(std::u16string_view text);

}  // namespace kb
