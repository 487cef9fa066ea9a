#pragma once
// The program's command line: the argument text and its two readers.
#include <string>

namespace kb {

// The argument text the readers split: the process's arguments joined with single
// blanks, each argument holding a blank, a TAB or a double quote (or empty) written back
// in double quotes the way the Windows C runtime reads it back. So a line typed in a
// shell and one started by a script give the same tokens.
std::u16string BuildArgumentText(int argc, const char* const* argv);

// The argument text in use (set once by Main; tests set their own).
const std::u16string& CommandLineText();
void SetCommandLineText(std::u16string text);
// The process's own arguments: the text is BuildArgumentText's, and each argument is
// exactly one token of the readers below, whatever quotes, blanks or backslashes it
// holds, so a switch is found only in an argument of its own.
void SetCommandLineArguments(int argc, const char* const* argv);

// The first token whose lower-case form matches the pattern, one pair of enclosing
// quotes removed; "" when none.
std::u16string FindCommandSwitch(const std::u16string& pattern);

// The value of a switch: the tokens after it up to the next one beginning with "/",
// joined by single blanks; "" when the switch is absent or has no value.
std::u16string GetCommandOption(const std::u16string& name);

// Decodes %XX escapes as UTF-8. A "%" not followed by two hex digits stays as it is;
// byte runs that are not UTF-8 become U+FFFD.
std::u16string PercentDecodeUtf8(const std::u16string& text);

}  // namespace kb
