#pragma once
// The encoders that turn a text into the escaped form a web address carries in its
// query string. Pure functions: a text in, an ASCII text out; they never fail.
#include <string>
#include <string_view>

namespace kb {

// The CP932 bytes, percent-encoded; a double-byte character is escaped whole.
std::u16string UrlEncodeSJIS(std::u16string_view text);

// The UTF-8 bytes, percent-encoded. A surrogate pair is encoded as the one character it
// stands for; a lone surrogate as U+FFFD.
std::u16string UrlEncodeUTF8(std::u16string_view text);

// The EUC-JP bytes (derived from the CP932 bytes), percent-encoded.
std::u16string UrlEncodeEUC(std::u16string_view text);

// As UrlEncodeEUC, but every byte other than a space is escaped, letters and digits too.
std::u16string UrlEncodeEUCAllBytes(std::u16string_view text);

// Each UTF-16 code unit as %uXXXX, the unescaped characters left as they are. A space
// becomes %u0020, never "+".
std::u16string EscapeUnicode(std::u16string_view text);

}  // namespace kb
