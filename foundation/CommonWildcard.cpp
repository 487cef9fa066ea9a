#include "foundation/CommonWildcard.h"

namespace kb {

bool WildcardMatch(std::u16string_view text, std::u16string_view pattern) { return text == pattern; }

}  // namespace kb
