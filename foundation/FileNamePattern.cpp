/*
 * Matches a file name against a search pattern in two steps. First it compiles the pattern into
 * tokens that carry the DOS meanings of "*", "?" and ".". It then tracks the set of name positions
 * the tokens read so far can reach. Each token turns that set into the next one, and the name
 * matches when its full length is reachable after the last token.
 */
#include "foundation/FileNamePattern.h"

#include <algorithm>
#include <vector>

#include "platform/CaseFold.h"

namespace kb {
namespace {

enum class Token { Char, Star, DosStar, DosQuestion, DosDot };

struct Element {
    Token token;
    char16_t c = 0;
};

// The pattern in the form the file search matches: "?" always, and "*" and "." by what
// follows them, take their DOS meanings.
std::vector<Element> Compile(std::u16string_view pattern) {
    std::vector<Element> out;
    // The whole pattern "*.*" becomes one plain star, so it also matches names that have no dot.
    if (pattern == u"*.*") return {{Token::Star}};
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
        if (c == u'?')
            out.push_back({Token::DosQuestion});
        else if (c == u'*')
            out.push_back({next == u'.' ? Token::DosStar : Token::Star});
        else if (c == u'.' && (next == u'?' || next == u'*' || i + 1 == pattern.size()))
            out.push_back({Token::DosDot});
        else
            out.push_back({Token::Char, FoldCase(c)});
    }
    return out;
}

}  // namespace

bool FileNameMatches(std::u16string_view name, std::u16string_view pattern) {
    const std::vector<Element> p = Compile(pattern);
    const size_t n = name.size();
    const size_t lastDot = name.rfind(u'.');
    // reach[i]: the pattern read so far can have matched the first i characters.
    std::vector<char> reach(n + 1, 0), next(n + 1, 0);
    reach[0] = 1;
    for (const Element& e : p) {
        std::fill(next.begin(), next.end(), 0);
        for (size_t i = 0; i <= n; ++i) {
            if (!reach[i]) continue;
            switch (e.token) {
                case Token::Char:
                    // The pattern character was already folded in Compile, so only the name's
                    // character is folded here.
                    if (i < n && FoldCase(name[i]) == e.c) next[i + 1] = 1;
                    break;
                case Token::Star:
                    for (size_t k = i; k <= n; ++k) next[k] = 1;
                    break;
                case Token::DosStar: {
                    // Any run that does not pass the name's last dot.
                    const size_t limit = lastDot == std::u16string_view::npos ? n : lastDot;
                    // A position already past the last dot may stay where it is, matching an empty
                    // run. For "a.b.c", whose last dot is at 3, position 4 reaches only itself.
                    if (i > limit) next[i] = 1;
                    for (size_t k = i; k <= limit; ++k) next[k] = 1;
                    break;
                }
                case Token::DosQuestion:
                    // At a dot or at the end of the name the question mark consumes nothing, so
                    // "file?.txt" still reaches the dot of "file.txt".
                    if (i < n && name[i] != u'.')
                        next[i + 1] = 1;
                    else
                        next[i] = 1;
                    break;
                case Token::DosDot:
                    if (i < n && name[i] == u'.') next[i + 1] = 1;
                    if (i == n) next[i] = 1;
                    break;
            }
        }
        reach.swap(next);
    }
    return reach[n] != 0;
}

}  // namespace kb
