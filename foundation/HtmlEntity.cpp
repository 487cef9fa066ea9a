#include "foundation/HtmlEntity.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "foundation/TextBasics.h"
#include "platform/Digits.h"

namespace kb {

std::u16string DecodeHtmlEntities(std::u16string_view text) {
    // The order matters: "&amp;" runs after "&quot;" and before the others, so "&amp;lt;"
    // ends as "<" while "&amp;quot;" ends as "&quot;".
    static constexpr std::u16string_view kReplacements[][2] = {
        {u"&quot;", u"\""}, {u"&amp;", u"&"},  {u"&lt;", u"<"},
        {u"&gt;", u">"},    {u"&nbsp;", u" "}, {u"&#39;", u"'"},
        {u"&copy;", u"(C)"}, {u"\u301C", u"\uFF5E"},
    };
    std::u16string result(text);
    for (const auto& [sought, replacement] : kReplacements)
        result = ReplaceAll(result, sought, replacement);
    return result;
}

namespace {

// The number text of the reference "&#" digits ";" that begins at `at`, when it is one
// with a value up to 65535.
std::optional<std::u16string_view> ReferenceDigits(std::u16string_view text, std::size_t at,
                                                   uint32_t& value) {
    const std::size_t pos = std::min(text.find_first_not_of(u"0123456789", at + 2), text.size());
    const std::u16string_view digits = text.substr(at + 2, pos - at - 2);
    const auto number = ParseDecimal<uint32_t>(digits);
    if (!number || *number > 0xFFFF || pos >= text.size() || text[pos] != u';') return std::nullopt;
    value = *number;
    return digits;
}

}  // namespace

std::u16string DecodeNumericEntities(std::u16string_view input) {
    std::u16string text(input);
    // Each replacement makes the text shorter (a reference has at least four characters,
    // its replacement at most one), and a "&#" that starts no reference is passed over,
    // so this ends.
    std::size_t from = 0;
    for (auto at = text.find(u"&#"); at != std::u16string::npos; at = text.find(u"&#", from)) {
        uint32_t value = 0;
        const auto digits = ReferenceDigits(text, at, value);
        if (!digits) {
            from = at + 2;
            continue;
        }
        const std::u16string reference = u"&#" + std::u16string(*digits) + u";";
        const char16_t ch = static_cast<char16_t>(value);
        text = ReplaceAll(text, reference, ch == u' ' ? std::u16string() : std::u16string(1, ch));
        // A replacement may form a new reference with what stands before it.
        from = 0;
    }
    return text;
}

}  // namespace kb
