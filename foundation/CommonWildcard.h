#pragma once
// The program's one pattern match.
#include <string_view>

namespace kb {

// True when the whole text matches the whole pattern, comparing case-sensitively:
//   *        any run of characters, also none
//   ?        any one character
//   #        any one digit 0 to 9
//   [list]   any one character of the list; [!list] any one character not in it. Inside
//            the brackets "a-z" is the range of code units from a to z (a reversed range
//            matches nothing), a "-" first or last stands for itself, and a "]" right
//            after "[" or "[!" belongs to the list: "[]]" matches "]", "[[]" matches "[",
//            "[*]" matches "*".
// Any other character stands for itself; a "[" without a closing "]" too. Callers that
// want a case-blind match lower-case the text first.
bool WildcardMatch(std::u16string_view text, std::u16string_view pattern);

}  // namespace kb
