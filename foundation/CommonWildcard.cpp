#include "foundation/CommonWildcard.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace kb {
namespace {

// One element of a compiled pattern. Everything but Star matches exactly one character.
struct Token {
    enum Kind { Literal, AnyOne, Digit, Set, Star };
    explicit Token(Kind k, char16_t ch = 0) : kind(k), literal(ch) {}

    Kind kind;
    char16_t literal;
    bool negated = false;
    std::vector<std::pair<char16_t, char16_t>> ranges;  // inclusive code-unit ranges

    bool Matches(char16_t ch) const {
        switch (kind) {
            case Literal: return ch == literal;
            case AnyOne: return true;
            case Digit: return ch >= u'0' && ch <= u'9';
            case Set: {
                bool inSet = false;
                for (const auto& [low, high] : ranges)
                    if (ch >= low && ch <= high) inSet = true;
                return inSet != negated;
            }
            case Star: break;
        }
        return false;
    }
};

// Reads the bracket list whose "[" stands at `open`; returns false when no "]" closes it.
bool ReadSet(std::u16string_view pattern, std::size_t open, Token& token, std::size_t& next) {
    std::size_t pos = open + 1;
    token = Token(Token::Set);
    if (pos < pattern.size() && pattern[pos] == u'!') {
        token.negated = true;
        ++pos;
    }
    const std::size_t first = pos;
    for (; pos < pattern.size(); ++pos) {
        const char16_t ch = pattern[pos];
        if (ch == u']' && pos != first) {
            next = pos + 1;
            return true;
        }
        const bool isRange = pos + 2 < pattern.size() && pattern[pos + 1] == u'-' &&
                             pattern[pos + 2] != u']';
        if (isRange) {
            token.ranges.emplace_back(ch, pattern[pos + 2]);  // reversed: low > high, empty
            pos += 2;
        } else {
            token.ranges.emplace_back(ch, ch);
        }
    }
    return false;
}

std::vector<Token> Compile(std::u16string_view pattern) {
    std::vector<Token> tokens;
    for (std::size_t pos = 0; pos < pattern.size();) {
        const char16_t ch = pattern[pos];
        if (ch == u'*') {
            if (tokens.empty() || tokens.back().kind != Token::Star) tokens.emplace_back(Token::Star);
            ++pos;
        } else if (ch == u'?') {
            tokens.emplace_back(Token::AnyOne);
            ++pos;
        } else if (ch == u'#') {
            tokens.emplace_back(Token::Digit);
            ++pos;
        } else if (Token set(Token::Set); ch == u'[' && ReadSet(pattern, pos, set, pos)) {
            tokens.push_back(std::move(set));
        } else {
            tokens.emplace_back(Token::Literal, ch);
            ++pos;
        }
    }
    return tokens;
}

}  // namespace

bool WildcardMatch(std::u16string_view text, std::u16string_view pattern) {
    const std::vector<Token> tokens = Compile(pattern);
    // Every token but a star takes one character, so on a mismatch it is enough to let
    // the latest star take one character more and go on from there.
    std::size_t t = 0, p = 0;
    std::size_t starToken = tokens.size(), starText = 0;
    while (t < text.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::Star) {
            starToken = p++;
            starText = t;
        } else if (p < tokens.size() && tokens[p].Matches(text[t])) {
            ++p;
            ++t;
        } else if (starToken < tokens.size()) {
            p = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::Star) ++p;
    return p == tokens.size();
}

}  // namespace kb
