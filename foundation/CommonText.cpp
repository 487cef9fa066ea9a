#include "foundation/CommonText.h"

namespace kb {

int32_t InStrFirstOf(int32_t, std::u16string_view, std::u16string_view, int32_t& tokenLength,
                     int32_t& tokenIndex) {
    tokenLength = 0;
    tokenIndex = -1;
    return 0;
}
int16_t CountCharsOf(std::u16string_view, std::u16string_view) { return 0; }
LongArray SortIndex(const StringArray&, int32_t) { return {}; }
StringArray SortStrings(const StringArray&, int32_t) { return {}; }
std::u16string TrimTabs(std::u16string_view text) { return std::u16string(text); }
std::u16string StripComments(std::u16string_view line, bool, bool, int32_t&) {
    return std::u16string(line);
}
std::u16string DeleteBetween(std::u16string_view text, std::u16string_view, std::u16string_view,
                             int32_t, int32_t&) {
    return std::u16string(text);
}
std::u16string GetBetween(std::u16string_view, std::u16string_view, std::u16string_view, int32_t,
                          int32_t) {
    return {};
}
std::u16string GetBetweenFrom(int32_t&, std::u16string_view, std::u16string_view,
                              std::u16string_view) {
    return {};
}
std::u16string DeleteRange(std::u16string_view text, int32_t, int32_t) {
    return std::u16string(text);
}
std::u16string ReplaceList(std::u16string_view text, std::u16string_view, std::u16string_view,
                           std::u16string_view) {
    return std::u16string(text);
}
std::u16string RemoveChars(std::u16string_view text, std::u16string_view) {
    return std::u16string(text);
}
std::u16string RemoveList(std::u16string_view text, std::u16string_view, std::u16string_view) {
    return std::u16string(text);
}
std::u16string RemoveTabsAndBreaks(std::u16string_view text) { return std::u16string(text); }
std::u16string NumericOrZero(std::u16string& text) { return text; }
int32_t CountLeadingChar(std::u16string_view, std::u16string_view) { return 0; }

}  // namespace kb
