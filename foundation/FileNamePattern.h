#pragma once
// File-name patterns as the Windows file search reads them: "*" any run of characters,
// "?" any one character, letter case ignored, the whole name matched. Its old DOS rules
// hold too: "*.*" matches every name, a dot before "*" or "?" (or at the end of the
// pattern) also matches the end of a name without one ("*." and "readme.*" match
// "README"), a "?" matches nothing at a dot or at the end ("file?.txt" matches
// "file.txt"), and a "*" before a dot stops at the name's last dot.
#include <string_view>

namespace kb {

bool FileNameMatches(std::u16string_view name, std::u16string_view pattern);

}  // namespace kb
