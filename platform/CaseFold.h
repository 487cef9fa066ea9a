#pragma once
// Case-blind names, as the settings files and the registry compare them: letters of the
// Latin (basic, Latin-1 and full-width), Greek and Cyrillic alphabets fold to upper case.
#include <string>
#include <string_view>

namespace kb {

char16_t FoldCase(char16_t c);
std::u16string FoldCase(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
// Negative, zero or positive, comparing the folded texts unit by unit.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace kb
