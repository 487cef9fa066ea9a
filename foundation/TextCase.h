#pragma once
// Letter case of text, for the places that compare without regard to case.
#include <string>
#include <string_view>

namespace kb {

// The text with its upper-case letters made lower case: A-Z, the Latin-1 and Greek and
// Cyrillic capitals, and the full-width Ａ-Ｚ. Everything else stays.
std::u16string LowerCase(std::u16string_view text);
std::u16string UpperCase(std::u16string_view text);

}  // namespace kb
