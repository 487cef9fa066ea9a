#include "foundation/HtmlEntity.h"

namespace kb {

std::u16string DecodeHtmlEntities(std::u16string_view text) { return std::u16string(text); }
std::u16string DecodeNumericEntities(std::u16string_view text) { return std::u16string(text); }

}  // namespace kb
