#include "engine/CommandLine.h"

#include <optional>
#include <string>
#include <vector>

#include "foundation/Common.h"
#include "foundation/TextCase.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"

namespace kb {
namespace {

std::u16string g_commandLine;
// The tokens of the process's own arguments; empty when the text was set on its own.
std::optional<StringArray> g_argumentTokens;

bool NeedsQuotes(const std::string& arg) {
    if (arg.empty()) return true;
    return arg.find_first_of(" \t\"") != std::string::npos;
}

// Writes one argument so that the C runtime's splitting rules give it back unchanged.
std::string QuoteArgument(const std::string& arg) {
    if (!NeedsQuotes(arg)) return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

}  // namespace

std::u16string BuildArgumentText(int argc, const char* const* argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += QuoteArgument(argv[i]);
    }
    return FromUtf8(text);
}

const std::u16string& CommandLineText() { return g_commandLine; }

namespace {
// Tokens: split at blanks, a double-quoted run staying inside its token with its quotes;
// a run of k blanks gives k - 1 empty tokens.
StringArray Tokens() {
    if (g_argumentTokens) return *g_argumentTokens;
    return SplitQuoted(g_commandLine, u" ", false, false, true, false, u"\"", u"\"", 1);
}
}  // namespace

std::u16string FindCommandSwitch(const std::u16string& pattern) {
    StringArray tokens = Tokens();
    for (const auto& token : tokens) {
        std::u16string unquoted = Unquote(token);
        if (WildcardMatch(LowerCase(unquoted), pattern)) return unquoted;
    }
    return u"";
}

std::u16string GetCommandOption(const std::u16string& name) {
    StringArray tokens = Tokens();
    const std::u16string wanted = LowerCase(name);
    for (int32_t i = 0; i < tokens.UBound(); ++i) {
        if (LowerCase(tokens[i]) != wanted) continue;
        std::u16string value;
        bool first = true;
        for (int32_t k = i + 1; k <= tokens.UBound(); ++k) {
            if (TrimBlanks(tokens[k]).starts_with(u'/')) break;
            if (!first) value += u' ';
            value += tokens[k];
            first = false;
        }
        return value;
    }
    return u"";
}
void SetCommandLineText(std::u16string text) {
    g_commandLine = std::move(text);
    g_argumentTokens.reset();
}

void SetCommandLineArguments(int argc, const char* const* argv) {
    g_commandLine = BuildArgumentText(argc, argv);
    // Each argument as it stands in the text: its quoted form is what the text reader
    // would give for it, were the reader able to see where a quoted argument ends.
    std::vector<std::u16string> tokens;
    for (int i = 1; i < argc; ++i) tokens.push_back(FromUtf8(QuoteArgument(argv[i])));
    g_argumentTokens = StringArray(std::move(tokens));
}

std::u16string PercentDecodeUtf8(const std::u16string& text) {
    if (text.find(u'%') == std::u16string::npos) return text;
    // Decode escapes to bytes; other characters go through as their UTF-8 form so the
    // whole text is decoded as one UTF-8 sequence.
    std::string bytes;
    bytes.reserve(text.size());
    std::u16string plain;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == u'%' && i + 2 < text.size()) {
            if (const auto byte = ParseHex<unsigned>(std::u16string_view(text).substr(i + 1, 2))) {
                bytes += static_cast<char>(*byte);
                i += 3;
                continue;
            }
        }
        // A run of plain characters: convert it whole.
        size_t j = i + 1;
        while (j < text.size() && text[j] != u'%') ++j;
        bytes += ToUtf8(std::u16string_view(text).substr(i, j - i));
        i = j;
    }
    return FromUtf8(bytes);
}

}  // namespace kb
