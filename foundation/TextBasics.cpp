/*
 * Each function turns the 1-based positions into 0-based offsets for std::u16string_view and back.
 * Out-of-range input gives an empty result or 0 instead of an error.
 */
#include "foundation/TextBasics.h"

namespace kb {

std::u16string TrimBlanks(std::u16string_view text) {
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    const auto last = text.find_last_not_of(u' ');
    return std::u16string(text.substr(first, last - first + 1));
}

int32_t FindFrom(std::u16string_view text, std::u16string_view token, int32_t start) {
    if (start < 1) start = 1;
    const auto from = static_cast<std::size_t>(start - 1);
    // This check comes before the search, so even an empty token at a start past the end gives 0;
    // FindFrom(u"abcabc", u"c", 4) searches from offset 3 and returns 6.
    if (from >= text.size()) return 0;
    const auto found = text.find(token, from);
    return found == std::u16string_view::npos ? 0 : static_cast<int32_t>(found) + 1;
}

std::u16string_view MidText(std::u16string_view text, int32_t start, int32_t length) {
    if (start < 1) {
        // A start before 1 uses up that many units of the length: start -1, length 5 becomes start
        // 1, length 3. A negative length stays negative and means "to the end".
        if (length >= 0) length = length + start - 1 < 0 ? 0 : length + start - 1;
        start = 1;
    }
    const auto from = static_cast<std::size_t>(start - 1);
    if (from >= text.size() || length == 0) return {};
    if (length < 0) return text.substr(from);
    return text.substr(from, static_cast<std::size_t>(length));
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement) {
    if (find.empty()) return std::u16string(text);
    std::u16string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (auto found = text.find(find); found != std::u16string_view::npos;
         found = text.find(find, from)) {
        result.append(text.substr(from, found - from));
        result.append(replacement);
        // Resuming after the match keeps replaced text out of the search: "aaa" with "aa" replaced
        // by "b" gives "ba".
        from = found + find.size();
    }
    result.append(text.substr(from));
    return result;
}

}  // namespace kb
