#include "foundation/CommonSplit.h"

namespace kb {

StringArray SplitQuoted(std::u16string_view, std::u16string_view, bool, bool, bool, bool,
                        std::u16string_view, std::u16string_view, int32_t) {
    return {};
}
std::u16string GetField(std::u16string_view, std::u16string_view, int32_t, bool) { return {}; }
std::u16string Unquote(std::u16string_view text) { return std::u16string(text); }
std::u16string PadLeftFixed(std::u16string_view value, std::u16string_view, int32_t) {
    return std::u16string(value);
}
std::u16string PadLeftFixed(int64_t, std::u16string_view, int32_t) { return {}; }

}  // namespace kb
