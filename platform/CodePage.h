#pragma once
// Text conversions. Inside, text is UTF-16; files, settings and the registry store are
// in the ANSI code page, which is CP932 here. Conversions never fail: a character the
// other side cannot hold becomes "?".
#include <string>
#include <string_view>
#include <system_error>

namespace kb {

// The line end of the program's text files, and of the lines of its boxes' texts.
inline constexpr std::u16string_view kCrLf = u"\r\n";

// Why the code page's converters cannot be used (the system's conversion modules missing or
// unreadable); nothing when they can. Without them every text beyond ASCII of every file
// would read as nothing and write as nothing: the program must not start.
std::error_code CodePageUnavailable();

std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view bytes);
// FromAnsi, and whether it put "?" in place of bytes the code page does not define (a lead
// byte without a trail that makes a character with it, a byte no character starts with).
// A character the code page gives more than one byte form (the NEC-selected IBM extensions
// 0xED40-0xEEFC, NEC row 13's 0x8790-0x879C, some of the IBM extensions 0xFA40-) reads whole
// in each; ToAnsi writes it in one of them.
std::u16string FromAnsi(std::string_view bytes, bool& substituted);

// UTF-8 for paths, the console and Qt. A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view bytes);

}  // namespace kb
