// The character reference decoders on arbitrary text: neither makes a text longer, and
// the numeric decoder leaves no reference it would decode.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/HtmlEntity.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Whether "&#" digits ";" with a value up to 65535 stands anywhere in the text.
bool HasDecimalReference(std::u16string_view text) {
    for (auto at = text.find(u"&#"); at != std::u16string_view::npos; at = text.find(u"&#", at + 1)) {
        std::size_t pos = at + 2;
        unsigned long value = 0;
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9' && value <= 0xFFFF)
            value = value * 10 + (text[pos++] - u'0');
        if (pos > at + 2 && value <= 0xFFFF && pos < text.size() && text[pos] == u';') return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kb::fuzz::Setup();
    const std::u16string text = kb::fuzz::Text(data, size);

    const std::u16string named = kb::DecodeHtmlEntities(text);
    kb::fuzz::Check(named.size() <= text.size(), "named references: never longer");

    const std::u16string numeric = kb::DecodeNumericEntities(text);
    kb::fuzz::Check(numeric.size() <= text.size(), "numeric references: never longer");
    kb::fuzz::Check(!HasDecimalReference(numeric), "numeric references: none left");
    if (text.find(u"&#") == std::u16string::npos) kb::fuzz::Check(numeric == text, "numeric references: none, no change");
    return 0;
}
