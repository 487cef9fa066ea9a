/*
 * Checks WildcardMatch against tables of text, pattern and expected result, where the pattern must
 * cover the whole text and not just a part of it. The cases set out the pattern language: * stands
 * for any run including an empty one, ? for one UTF-16 code unit, # for one ASCII digit, and
 * brackets for one character from a list or range. A leading ! negates a bracket list, and letter
 * case always counts.
 */
#include "foundation/CommonWildcard.h"

#include <gtest/gtest.h>

#include "tests/foundation/TestPrinting.h"

namespace kb {
namespace {

// One table row; name becomes the test's name and matches is the expected result.
struct MatchCase {
    const char* name;
    std::u16string text;
    std::u16string pattern;
    bool matches;
};
void PrintTo(const MatchCase& c, std::ostream* os) { PrintCaseName(c, os); }

class WildcardMatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardMatchTable, MatchesTheWholeText) {
    const auto& c = GetParam();
    EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.matches);
}

// StarTriesLaterStarts needs backtracking: in aXbYb the first b after a leaves Yb unmatched, so
// the star must reach on to the last b. abcbd fails because no choice makes the text end in b.
INSTANTIATE_TEST_SUITE_P(
    PlainAndStar, WildcardMatchTable,
    ::testing::Values(MatchCase{"EmptyMatchesEmpty", u"", u"", true},
                      MatchCase{"EmptyPatternNeedsEmptyText", u"a", u"", false},
                      MatchCase{"StarMatchesEmptyText", u"", u"*", true},
                      MatchCase{"StarMatchesEmptyRun", u"abc", u"abc*", true},
                      MatchCase{"StarInTheMiddle", u"a-long-b", u"a*b", true},
                      MatchCase{"StarTriesLaterStarts", u"aXbYb", u"a*b", true},
                      MatchCase{"TextMustEndWithWhatFollowsTheStar", u"abcbd", u"a*b", false},
                      MatchCase{"SeveralStars", u"abcdef", u"*b*e*", true},
                      MatchCase{"PatternShorterThanText", u"abc", u"ab", false},
                      MatchCase{"PatternLongerThanText", u"ab", u"abc", false},
                      MatchCase{"LetterCaseCounts", u"ABC", u"abc", false},
                      MatchCase{"DeveloperEditionTitle", u"Kestrelbay Vestrum", u"* Vestrum", true},
                      MatchCase{"DeveloperEditionTitleLowerCase", u"Kestrelbay vestrum",
                                u"* Vestrum", false},
                      MatchCase{"DeveloperEditionTitleWithMore", u"Kestrelbay Vestrum2",
                                u"* Vestrum", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ? counts UTF-16 code units, so a character outside the BMP needs two of them. # accepts only 0
// to 9 and refuses a full-width digit.
INSTANTIATE_TEST_SUITE_P(
    SingleCharacters, WildcardMatchTable,
    ::testing::Values(MatchCase{"QuestionMarkNeedsACharacter", u"", u"?", false},
                      MatchCase{"QuestionMarkTakesExactlyOne", u"ab", u"?", false},
                      MatchCase{"QuestionMarkTakesAnyOne", u"あ", u"?", true},
                      MatchCase{"SurrogatePairIsTwoCharacters", u"\U0001F600", u"??", true},
                      MatchCase{"HashTakesADigit", u"file12.txt", u"file##.*", true},
                      MatchCase{"HashRefusesALetter", u"x", u"#", false},
                      MatchCase{"HashRefusesAFullWidthDigit", u"１", u"#", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Inside brackets, *, ? and # are plain characters, a dash at either edge is literal, and !
// negates only when it comes first. A ] right after the opening bracket is a member, a bracket
// that is never closed is a literal [, and a reversed range such as z-a matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Brackets, WildcardMatchTable,
    ::testing::Values(MatchCase{"ListMember", u"b", u"[abc]", true},
                      MatchCase{"NotInList", u"d", u"[abc]", false},
                      MatchCase{"NegatedList", u"d", u"[!abc]", true},
                      MatchCase{"NegatedListRefusesMember", u"a", u"[!abc]", false},
                      MatchCase{"Range", u"m", u"[a-z]", true},
                      MatchCase{"RangeIsCaseSensitive", u"M", u"[a-z]", false},
                      MatchCase{"RangeAmongCharacters", u"7", u"[x0-9y]", true},
                      MatchCase{"NegatedRange", u"5", u"[!0-9]", false},
                      MatchCase{"ReversedRangeMatchesNothing", u"m", u"[z-a]", false},
                      MatchCase{"DashLastIsLiteral", u"-", u"[a-]", true},
                      MatchCase{"DashFirstIsLiteral", u"-", u"[-a]", true},
                      MatchCase{"DashIsNoRangeAtTheEdge", u"b", u"[a-]", false},
                      MatchCase{"ExclamationNotFirstIsLiteral", u"!", u"[a!]", true},
                      MatchCase{"BracketTakesOneCharacter", u"ab", u"[ab]", false},
                      MatchCase{"BracketsInsidePattern", u"Context_0012", u"Context_[0-9]###", true},
                      MatchCase{"OpeningBracketInBrackets", u"[", u"[[]", true},
                      MatchCase{"ClosingBracketInBrackets", u"]", u"[]]", true},
                      MatchCase{"StarInBracketsIsLiteral", u"*", u"[*]", true},
                      MatchCase{"StarInBracketsTakesNothingElse", u"x", u"[*]", false},
                      MatchCase{"QuestionMarkInBracketsIsLiteral", u"?", u"[?]", true},
                      MatchCase{"QuestionMarkInBracketsTakesNothingElse", u"a", u"[?]", false},
                      MatchCase{"HashInBracketsIsLiteral", u"#", u"[#]", true},
                      MatchCase{"HashInBracketsTakesNoDigit", u"1", u"[#]", false},
                      MatchCase{"UnclosedBracketIsLiteral", u"[a", u"[a", true},
                      MatchCase{"ClosingBracketAloneIsLiteral", u"a]", u"a]", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
