#pragma once
// Case-blind names, as the settings files and the registry compare them: every letter
// folds to its upper case by the C library's Unicode case mapping (towupper under a
// UTF-8 locale), one UTF-16 unit for one.
#include <string>
#include <string_view>

namespace kb {

char16_t FoldCase(char16_t c);
// The other direction of the same mapping: a letter's lower case.
char16_t LowerCaseOf(char16_t c);
std::u16string FoldCase(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
// Negative, zero or positive, comparing the folded texts unit by unit.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace kb
