#include "foundation/TextBasics.h"

namespace kb {

std::u16string TrimBlanks(std::u16string_view text) { return std::u16string(text); }
int32_t FindFrom(std::u16string_view, std::u16string_view, int32_t) { return 0; }
std::u16string_view MidText(std::u16string_view text, int32_t, int32_t) { return text; }
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view, std::u16string_view) {
    return std::u16string(text);
}

}  // namespace kb
