/*
 * Maps each UTF-16 unit on its own through LowerCaseOf or FoldCase, so the result always has the
 * input's length.
 */
#include "foundation/TextCase.h"

#include "platform/CaseFold.h"

namespace kb {

std::u16string LowerCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = LowerCaseOf(c);
    return out;
}

std::u16string UpperCase(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = FoldCase(c);
    return out;
}

}  // namespace kb
