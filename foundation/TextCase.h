#pragma once
// Letter case of text, for the places that compare without regard to case.
#include <string>
#include <string_view>

namespace kb {

// The text with its letters made lower (upper) case, by the platform's Unicode case
// mapping (platform/CaseFold.h), one UTF-16 unit for one. Everything else stays.
std::u16string LowerCase(std::u16string_view text);
std::u16string UpperCase(std::u16string_view text);

}  // namespace kb
