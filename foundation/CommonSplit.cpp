/*
 * Splits text into item arrays, and builds field picking, quote removal and fixed-width padding on
 * that splitter. SplitQuoted returns early when no delimiter occurs. Otherwise it runs SplitSimple
 * for one delimiter without quotes, or it runs ScanQuoted, which makes every unquoted delimiter
 * character a one-character item. That raw list goes to CleanDelimiterItems, which drops, merges
 * or turns delimiters into empty items. Trimming is applied last.
 */
#include "foundation/CommonSplit.h"

#include <string>
#include <vector>

#include "foundation/NumberText.h"
#include "foundation/TextBasics.h"

namespace kb {
namespace {

using Items = std::vector<std::u16string>;

bool Contains(std::u16string_view set, char16_t ch) {
    return set.find(ch) != std::u16string_view::npos;
}

// One delimiter character and no quotes: every item trimmed, runs of the delimiter
// count as one.
Items SplitSimple(std::u16string_view text, char16_t delimiter, bool keepDelimiters) {
    Items items;
    std::u16string_view rest = text;
    for (;;) {
        const auto found = rest.find(delimiter);
        if (found == std::u16string_view::npos) {
            // The remainder is pushed even when it is empty, so a trailing delimiter leaves an
            // empty last item, just as a leading one leaves an empty first item: "a,,b," gives a,
            // b and "".
            items.push_back(TrimBlanks(rest));
            return items;
        }
        items.push_back(TrimBlanks(rest.substr(0, found)));
        if (keepDelimiters) items.emplace_back(1, delimiter);
        rest.remove_prefix(found + 1);
        while (!rest.empty() && rest.front() == delimiter) rest.remove_prefix(1);
    }
}

// Scans from `start`, keeping quoted runs whole and making every delimiter character
// outside them an item of its own; the cleaning comes afterwards.
Items ScanQuoted(std::u16string_view text, std::u16string_view delimiters,
                 std::u16string_view openers, std::u16string_view closers, int32_t start) {
    Items items;
    bool afterDelimiter = false;
    int depth = 0;
    auto appendTo = [&](bool newItem, char16_t ch) {
        if (newItem || items.empty()) items.emplace_back();
        items.back().push_back(ch);
    };

    // start is 1-based; characters before it are never scanned and end up in no item.
    std::size_t pos = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
    while (pos < text.size()) {
        const char16_t ch = text[pos];
        const auto k = openers.find(ch);
        if (k != std::u16string_view::npos) {
            ++depth;
            const bool openerIsDelimiter = Contains(delimiters, ch);
            // An opener that is also a delimiter starts a run only when depth, after counting it,
            // is above 1; otherwise it falls through and is cut as a delimiter.
            if (!(openerIsDelimiter && depth <= 1)) {
                // A closer missing for this opener: nothing ends the run but the text.
                const bool hasCloser = k < closers.size();
                const char16_t closer = hasCloser ? closers[k] : 0;
                appendTo(afterDelimiter, ch);
                afterDelimiter = false;
                ++pos;
                while (pos < text.size()) {
                    const char16_t next = text[pos];
                    items.back().push_back(next);
                    ++pos;
                    if (next == ch) ++depth;
                    // When the opener and closer are the same character, the reset to 0 overrides
                    // the increment just made, so the run ends at that character's next
                    // occurrence: a,"b,c",d cut at "," with a double quote as both opener and
                    // closer gives a, the quoted "b,c" and d after cleaning.
                    if (hasCloser && next == closer) {
                        if (ch == closer)
                            depth = 0;
                        else
                            --depth;
                    }
                    if (openerIsDelimiter ? depth <= 1 : depth == 0) break;
                }
                continue;
            }
        }
        if (Contains(closers, ch)) --depth;
        if (Contains(delimiters, ch)) {
            appendTo(true, ch);
            afterDelimiter = true;
        } else {
            appendTo(afterDelimiter, ch);
            afterDelimiter = false;
        }
        ++pos;
    }
    return items;
}

// Decides what becomes of the single-delimiter items the scan made.
Items CleanDelimiterItems(Items items, std::u16string_view delimiters, bool keepDelimiters,
                          bool mergeRuns, bool keepLeadingEmpty) {
    // Flags are taken before the loops move strings out of items, so no later check reads a
    // moved-from string.
    std::vector<bool> isDelimiter(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        isDelimiter[i] = items[i].size() == 1 && Contains(delimiters, items[i][0]);

    if (keepDelimiters && !mergeRuns) return items;
    Items kept;
    kept.reserve(items.size());
    if (keepDelimiters) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (isDelimiter[i] && i > 0 && isDelimiter[i - 1])
                kept.back() += items[i];
            else
                kept.push_back(std::move(items[i]));
        }
        return kept;
    }
    // Only the second and later delimiters of a run leave an empty item: "a,,,b" cut at ",;" gives
    // a, "", "", b, and a final delimiter leaves nothing.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!isDelimiter[i]) {
            kept.push_back(std::move(items[i]));
        } else if (mergeRuns) {
            continue;
        } else if (i == 0) {
            if (keepLeadingEmpty) kept.emplace_back();
        } else if (isDelimiter[i - 1]) {
            kept.emplace_back();  // the second and later delimiter of a run
        }
    }
    return kept;
}

}  // namespace

StringArray SplitQuoted(std::u16string_view text, std::u16string_view delimiters,
                        bool keepDelimiters, bool mergeRuns, bool trim, bool keepLeadingEmpty,
                        std::u16string_view openers, std::u16string_view closers,
                        int32_t start) {
    // This runs before any mode is chosen, so such a text is trimmed even when trim is false.
    if (text.find_first_of(delimiters) == std::u16string_view::npos || delimiters.empty())
        return StringArray{TrimBlanks(text)};

    Items items;
    if (openers.empty() && closers.empty() && delimiters.size() == 1) {
        items = SplitSimple(text, delimiters[0], keepDelimiters);
    } else {
        items = CleanDelimiterItems(ScanQuoted(text, delimiters, openers, closers, start),
                                    delimiters, keepDelimiters, mergeRuns, keepLeadingEmpty);
    }
    // Reached with mergeRuns when the text holds only delimiters, as ",;" cut at ",;", or, when
    // scanning, when start lies past the end.
    if (items.empty()) return {};
    if (trim)
        for (auto& item : items) item = TrimBlanks(item);
    return StringArray(std::move(items));
}

std::u16string GetField(std::u16string_view text, std::u16string_view delimiters,
                        int32_t index, bool trim) {
    // One delimiter character selects simple mode, where runs collapse: GetField("a,,b", ",", 1)
    // is "b", while with delimiters ",;" it is "".
    const StringArray items = SplitQuoted(text, delimiters, false, false, trim);
    if (index < 0 || index > items.UBound()) return {};
    return items[index];
}

std::u16string Unquote(std::u16string_view text) {
    if (text.empty() || text.front() != u'"' || text.back() != u'"')
        return std::u16string(text);
    // Doubled quotes collapse before the outer pair is cut, so "a""b" in quotes gives a"b; a lone
    // quote or a pair of quotes ends up empty.
    std::u16string result = ReplaceAll(text, u"\"\"", u"\"");
    if (!result.empty() && result.front() == u'"') result.erase(0, 1);
    if (!result.empty() && result.back() == u'"') result.pop_back();
    return result;
}

std::u16string PadLeftFixed(std::u16string_view value, std::u16string_view pad, int32_t width) {
    if (width < 1) return {};
    std::u16string padded;
    // An empty pad adds nothing, so only the cut to the rightmost width characters applies:
    // ("abc", "", 2) gives "bc".
    if (!pad.empty()) padded.assign(static_cast<std::size_t>(width - 1), pad.front());
    padded += TrimBlanks(value);
    const auto keep = static_cast<std::size_t>(width);
    return padded.size() > keep ? padded.substr(padded.size() - keep) : padded;
}

std::u16string PadLeftFixed(int64_t value, std::u16string_view pad, int32_t width) {
    return PadLeftFixed(NumberToText(static_cast<double>(value)), pad, width);
}

}  // namespace kb
