#pragma once
// Text conversions. Inside, text is UTF-16; files, settings and the registry store are
// in the ANSI code page, which is CP932 here. Conversions never fail: a character the
// other side cannot hold becomes "?".
#include <string>
#include <string_view>

namespace kb {

std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view bytes);

// UTF-8 for paths, the console and Qt. A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view bytes);

}  // namespace kb
