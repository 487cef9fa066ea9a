// SplitQuoted in both modes (one plain delimiter; quotes or several delimiters) with
// arbitrary flags, start positions, delimiters and quote characters.
//
// Input: a flag byte, a start byte, a byte of lengths, then the text (as fuzz::Text
// reads it) whose first characters are the delimiters, the openers and the closers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/CommonSplit.h"
#include "fuzz/FuzzSupport.h"

using namespace kb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    const int32_t start = static_cast<int8_t>(data[1]);
    const uint8_t lengths = data[2];
    const std::u16string all = fuzz::Text(data + 3, size - 3);
    std::u16string_view rest = all;
    auto take = [&](std::size_t n) {
        auto part = rest.substr(0, n);
        rest.remove_prefix(part.size());
        return part;
    };
    const std::u16string_view delimiters = take(lengths & 3);
    const std::u16string_view openers = take((lengths >> 2) & 3);
    const std::u16string_view closers = take((lengths >> 4) & 3);
    const std::u16string_view text = rest;

    const bool keepDelimiters = flags & 1, mergeRuns = flags & 2, trim = flags & 4, keepLeadingEmpty = flags & 8;
    const StringArray items =
        SplitQuoted(text, delimiters, keepDelimiters, mergeRuns, trim, keepLeadingEmpty, openers, closers, start);
    GetField(text, delimiters, static_cast<int32_t>(flags >> 4) - 1, trim);

    // Keeping the delimiters and trimming nothing, the scan loses no character: the items
    // together are the text from `start` on.
    const bool scanned = !delimiters.empty() && text.find_first_of(delimiters) != std::u16string_view::npos &&
                         !(openers.empty() && closers.empty() && delimiters.size() == 1);
    if (scanned && keepDelimiters && !trim) {
        std::u16string joined;
        for (const auto& item : items) joined += item;
        const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
        fuzz::Check(joined == text.substr(std::min(from, text.size())), "the items make up the text");
    }
    return 0;
}
