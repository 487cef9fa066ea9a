/*
 * Implements 1-based text searching and editing on FindFrom, MidText, ReplaceAll and SplitList,
 * treating a FindFrom result of 0 as not found. The marker functions walk sections by searching
 * for a start marker and then for an end marker after it, carrying the search position forward.
 * The list functions split their list once and apply one ReplaceAll per item, each on the previous
 * result. SortStrings copies elements through the permutation that SortIndex builds.
 */
#include "foundation/CommonText.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "foundation/CommonArray.h"
#include "foundation/NumberText.h"
#include "foundation/TextBasics.h"
#include "platform/CaseFold.h"

namespace kb {

int32_t InStrFirstOf(int32_t start, std::u16string_view text, std::u16string_view tokenList,
                     int32_t& tokenLength, int32_t& tokenIndex) {
    tokenLength = 0;
    tokenIndex = -1;
    int32_t best = 16777215;
    const StringArray tokens = SplitList(tokenList, u",");
    for (int32_t i = 0; i < tokens.Count(); ++i) {
        const int32_t found = FindFrom(text, tokens[i], start);
        if (found > 0 && found < best) {
            best = found;
            tokenLength = static_cast<int32_t>(tokens[i].size());
            tokenIndex = i;
        }
    }
    // Success is judged by tokenLength, not best, so the result is 0 when no non-empty token was
    // recorded; the strict < above keeps the earlier token on a tie.
    return tokenLength != 0 ? best : 0;
}

int16_t CountCharsOf(std::u16string_view text, std::u16string_view charSet) {
    int32_t count = 0;
    // Each set character scans the whole text with case folding: text "Aab" counts 2 for set "a"
    // and 4 for set "aA"; the sum is capped at the int16 maximum.
    for (const char16_t wanted : charSet) {
        const char16_t folded = FoldCase(wanted);
        count += static_cast<int32_t>(std::count_if(
            text.begin(), text.end(), [folded](char16_t ch) { return FoldCase(ch) == folded; }));
    }
    return static_cast<int16_t>(std::min<int32_t>(count, std::numeric_limits<int16_t>::max()));
}

LongArray SortIndex(const StringArray& array, int32_t orderCode) {
    if (!array.IsAllocated()) return {};
    std::vector<int32_t> order(static_cast<std::size_t>(array.Count()));
    std::iota(order.begin(), order.end(), 0);
    // Equal elements: the one with the higher index first.
    const bool ascending = orderCode == kSortAscending;
    // The index tiebreak makes the order total, so the unstable std::sort gives one fixed result,
    // and the tiebreak is not reversed for descending: ["b","a","b"] gives 1, 2, 0 ascending and
    // 2, 0, 1 otherwise.
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const int c = array[a].compare(array[b]);
        if (c != 0) return ascending ? c < 0 : c > 0;
        return a > b;
    });
    return LongArray(std::move(order));
}

StringArray SortStrings(const StringArray& array, int32_t orderCode) {
    const LongArray order = SortIndex(array, orderCode);
    if (!order.IsAllocated()) return {};
    std::vector<std::u16string> sorted;
    sorted.reserve(static_cast<std::size_t>(order.Count()));
    for (const int32_t index : order) sorted.push_back(array[index]);
    return StringArray(std::move(sorted));
}

std::u16string TrimTabs(std::u16string_view text) {
    std::u16string result = TrimBlanks(text);
    const auto first = result.find_first_not_of(u'\t');
    if (first == std::u16string::npos) return {};
    const auto last = result.find_last_not_of(u'\t');
    return result.substr(first, last - first + 1);
}

std::u16string StripComments(std::u16string_view line, bool multiLine, bool cutLineComment,
                             int32_t& openComments) {
    std::u16string result(line);
    // The line comment is cut first, so markers after "//" never count, and a "//" inside a block
    // comment cuts the line there too.
    if (cutLineComment) {
        const auto cut = result.find(u"//");
        if (cut != std::u16string::npos) result.erase(cut);
    }
    constexpr auto npos = std::u16string::npos;
    for (;;) {
        const auto open = result.find(u"/*");
        const auto close = result.find(u"*/");
        if (open == npos && close == npos) return result;
        if (open != npos && close != npos && open < close) {
            result.erase(open, close + 2 - open);
        } else if (!multiLine) {
            return result;
        } else if (close != npos) {
            // Ends a comment opened on an earlier line.
            result.erase(0, close + 2);
            ++openComments;
        } else {
            // Opens a comment that continues on later lines.
            result.erase(open);
            --openComments;
        }
    }
}

std::u16string DeleteBetween(std::u16string_view text, std::u16string_view startMarker,
                             std::u16string_view endMarker, int32_t section, int32_t& start) {
    if (start < 1) start = 1;
    const auto length = static_cast<int32_t>(text.size());
    std::u16string result(MidText(text, 1, start - 1));
    // Example: "a[b]c[d]e" with "[" and "]", section 1 and start 1: section 0 is copied whole as
    // "a[b]", section 1 leaves only "c" before it, then "e" follows, giving "a[b]ce" with start 9.
    for (int32_t n = 0;; ++n) {
        if (start > length) return result;
        const int32_t open = FindFrom(text, startMarker, start);
        if (open == 0) return result.append(MidText(text, start));
        const bool chosen = section == -1 || section == n;
        // The search starts one past the start marker's first character, so the end marker may
        // overlap the start marker.
        const int32_t close = FindFrom(text, endMarker, open + 1);
        if (close == 0)
            return result.append(chosen ? MidText(text, start, open - start) : MidText(text, start));
        const int32_t after = close + static_cast<int32_t>(endMarker.size());
        result.append(MidText(text, start, (chosen ? open : after) - start));
        start = after;
    }
}

std::u16string GetBetween(std::u16string_view text, std::u16string_view startMarker,
                          std::u16string_view endMarker, int32_t section, int32_t start) {
    if (start < 1) start = 1;
    const auto length = static_cast<int32_t>(text.size());
    // A negative section never equals n, so the walk runs until a marker is missing and then gives
    // "".
    for (int32_t n = 0; start <= length; ++n) {
        const int32_t open = FindFrom(text, startMarker, start);
        if (open == 0) return {};
        const int32_t close = FindFrom(text, endMarker, open + 1);
        if (close == 0) return {};
        if (n == section) {
            const int32_t inner = open + static_cast<int32_t>(startMarker.size());
            // An end marker that overlaps the start marker lies before inner: text "ab" with
            // markers "ab" and "b" gives close 2 and inner 3, and so "".
            return close > inner ? std::u16string(MidText(text, inner, close - inner))
                                 : std::u16string();
        }
        start = close + static_cast<int32_t>(endMarker.size());
    }
    return {};
}

std::u16string GetBetweenFrom(int32_t& position, std::u16string_view text,
                              std::u16string_view startMarker, std::u16string_view endMarker) {
    int32_t begin = position;
    if (!startMarker.empty()) {
        position = FindFrom(text, startMarker, position);
        if (position == 0) return {};
        begin = position + static_cast<int32_t>(startMarker.size());
    }
    // This is one past the last character, so an empty end marker takes the rest of the text and
    // moves position past the end.
    int32_t end = static_cast<int32_t>(text.size()) + 1;
    if (!endMarker.empty()) {
        end = FindFrom(text, endMarker, begin);
        if (end == 0) return {};
    }
    // Example: "k=v;" from position 1 with "=" and ";" finds the start marker at 2, begins at 3,
    // ends at 4, returns "v" and leaves position 5.
    position = end + static_cast<int32_t>(endMarker.size());
    return end > begin ? std::u16string(MidText(text, begin, end - begin)) : std::u16string();
}

std::u16string DeleteRange(std::u16string_view text, int32_t first, int32_t last) {
    std::u16string result(MidText(text, 1, first - 1));
    if (last != -1) result.append(MidText(text, last + 1));
    return result;
}

std::u16string ReplaceList(std::u16string_view text, std::u16string_view findList,
                           std::u16string_view replaceList, std::u16string_view delimiter) {
    const StringArray finds = SplitList(findList, delimiter);
    const StringArray replacements = SplitList(replaceList, delimiter);
    std::u16string result(text);
    // Each pair acts on the output of the pairs before it: "ab" with finds "a,b" and replacements
    // "b,c" becomes "bb", then "cc".
    for (int32_t i = 0; i < finds.Count() && i < replacements.Count(); ++i)
        result = ReplaceAll(result, finds[i], replacements[i]);
    return result;
}

std::u16string RemoveChars(std::u16string_view text, std::u16string_view charSet) {
    std::u16string result(text);
    std::erase_if(result, [charSet](char16_t ch) {
        return charSet.find(ch) != std::u16string_view::npos;
    });
    return result;
}

std::u16string RemoveList(std::u16string_view text, std::u16string_view list,
                          std::u16string_view delimiter) {
    std::u16string result(text);
    for (const auto& item : SplitList(list, delimiter)) result = ReplaceAll(result, item, u"");
    return result;
}

std::u16string RemoveTabsAndBreaks(std::u16string_view text) {
    return RemoveList(text, u"\r,\n,\t", u",");
}

std::u16string NumericOrZero(std::u16string& text) {
    if (!ReadNumber(text, u" ").numeric) text.assign(1, u'0');
    return text;
}

int32_t CountLeadingChar(std::u16string_view text, std::u16string_view character) {
    if (character.size() != 1) return 0;
    // npos means the text is empty or made only of that character, so its whole length is
    // returned: ("000", "0") gives 3.
    const auto first = text.find_first_not_of(character.front());
    return static_cast<int32_t>(first == std::u16string_view::npos ? text.size() : first);
}

}  // namespace kb
