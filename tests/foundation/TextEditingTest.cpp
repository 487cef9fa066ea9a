/*
 * Checks the text-editing helpers of CommonText against tables of named rows. Each table is a
 * struct of inputs and expected output, a TEST_P that feeds one row to the helper, and an
 * INSTANTIATE_TEST_SUITE_P whose rows get their names from CaseName and are printed by name
 * through PrintCaseName. The helpers covered trim text, strip comments with a counter carried
 * between lines, delete 1-based ranges, replace or remove list items in list order, remove
 * characters, check numbers and count a leading character.
 */
#include <gtest/gtest.h>

#include "foundation/CommonText.h"
#include "tests/foundation/TestPrinting.h"

namespace kb {
namespace {

// Turns each row's name into the suffix of its test name. gtest accepts only letters, digits and
// underscores there, so row names are written in that form.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

struct EditCase {
    const char* name;
    std::u16string text;
    std::u16string expected;
};
void PrintTo(const EditCase& c, std::ostream* os) { PrintCaseName(c, os); }

class TrimTabsTable : public ::testing::TestWithParam<EditCase> {};

// Blanks at both ends go first, then tabs. In "\t a \t" no blank is at either end, so only the
// tabs are cut and " a " stays.
TEST_P(TrimTabsTable, TrimsBlanksThenTabs) {
    EXPECT_EQ(TrimTabs(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TrimTabs, TrimTabsTable,
    ::testing::Values(EditCase{"BlanksOutsideTabs", u" \tx\t ", u"x"},
                      EditCase{"ExposedBlanksStay", u"\t a \t", u" a "},
                      EditCase{"OnlyTabs", u"\t\t", u""},
                      EditCase{"InnerTabsStay", u"a\tb", u"a\tb"}),
    CaseName);

// multiLine lets an unmatched opener or closer act across lines, and cutLineComment cuts from //
// to the end. counterChange is how far the call moves the counter: -1 for an opener left open, +1
// for a closer with no opener.
struct StripCase {
    const char* name;
    std::u16string line;
    bool multiLine;
    bool cutLineComment;
    std::u16string expected;
    int32_t counterChange;
};
void PrintTo(const StripCase& c, std::ostream* os) { PrintCaseName(c, os); }

class StripCommentsTable : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripCommentsTable, RemovesComments) {
    const auto& c = GetParam();
    // The counter starts at -3, not 0, to show that the call adds to it rather than overwriting
    // it.
    int32_t counter = -3;
    EXPECT_EQ(StripComments(c.line, c.multiLine, c.cutLineComment, counter), c.expected);
    EXPECT_EQ(counter, -3 + c.counterChange);
}

INSTANTIATE_TEST_SUITE_P(
    OneLine, StripCommentsTable,
    ::testing::Values(
        StripCase{"BlockComment", u"a /* b */ c", false, false, u"a  c", 0},
        StripCase{"TwoBlockComments", u"a/*1*/b/*2*/c", false, false, u"abc", 0},
        StripCase{"LineComment", u"x // y", false, true, u"x ", 0},
        StripCase{"LineCommentHidesAnOpener", u"a // b /* c", false, true, u"a ", 0},
        StripCase{"LineCommentKeptWithoutCutFlag", u"x // y", false, false, u"x // y", 0},
        StripCase{"UnclosedOpenerStaysWithoutMultiLine", u"a /* b", false, false, u"a /* b", 0},
        StripCase{"LoneCloserStaysWithoutMultiLine", u"x */ y", false, false, u"x */ y", 0},
        StripCase{"PairsGoBeforeALeftover", u"a/*1*/b /* c", false, false, u"ab /* c", 0},
        StripCase{"MultiLineOpensAComment", u"a /* b", true, false, u"a ", -1},
        StripCase{"MultiLineClosesAComment", u"c */ d", true, false, u" d", 1},
        StripCase{"MultiLineCloseThenOpen", u"x */ y /* z", true, false, u" y ", 0},
        StripCase{"MultiLinePairThenCloser", u"/* a */ b */ c", true, false, u" c", 1}),
    CaseName);

// A caller keeps one counter across lines: the opener on the first line takes it to -1 and the
// closer on the next brings it back to 0.
TEST(StripComments, CounterFollowsACommentAcrossLines) {
    int32_t open = 0;
    EXPECT_EQ(StripComments(u"a /* b", true, false, open), u"a ");
    EXPECT_EQ(open, -1);
    EXPECT_EQ(StripComments(u"c */ d", true, false, open), u" d");
    EXPECT_EQ(open, 0);
}

// Positions are 1-based and both ends are removed, so 2 to 4 of "abcdef" removes "bcd" and leaves
// "aef".
TEST(DeleteRange, RemovesFirstToLastBothIncluded) {
    EXPECT_EQ(DeleteRange(u"abcdef", 2, 4), u"aef");
    EXPECT_EQ(DeleteRange(u"abcdef", 1, 1), u"bcdef");
    EXPECT_EQ(DeleteRange(u"abcdef", 1, 6), u"");
    // A last position of -1 runs to the end: from 3 on, "cdef" goes and "ab" stays.
    EXPECT_EQ(DeleteRange(u"abcdef", 3, -1), u"ab");
}

struct ReplaceCase {
    const char* name;
    std::u16string text;
    std::u16string findList;
    std::u16string replaceList;
    std::u16string expected;
};
void PrintTo(const ReplaceCase& c, std::ostream* os) { PrintCaseName(c, os); }

class ReplaceListTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceListTable, ReplacesItemByItem) {
    const auto& c = GetParam();
    // The find and replacement lists are split at commas and paired by position.
    EXPECT_EQ(ReplaceList(c.text, c.findList, c.replaceList, u","), c.expected);
}

// Items are applied in order, so a later item can find the result of an earlier one. "%25" becomes
// "-" by the fourth pair, and the sixth pair then turns that "-" into "_J".
constexpr char16_t kAddressFinds[] = u"%2F,%3F,%3D,%25,%26,-";
constexpr char16_t kAddressReplacements[] = u"_GK,_GL,_I,-,_H,_J";

// In "aaa" the first "aa" at 1 becomes "a" and the search goes on after the replacement, so only
// one "a" is left to follow and the result is "aa". A find item with no replacement at its
// position is skipped, and letter case must match exactly.
INSTANTIATE_TEST_SUITE_P(
    ReplaceList, ReplaceListTable,
    ::testing::Values(
        ReplaceCase{"LaterItemsActOnEarlierResults", u"%25", kAddressFinds, kAddressReplacements,
                    u"_J"},
        ReplaceCase{"AddressCharacters", u"a%2Fb%3Fc%3Dd%26e-f", kAddressFinds,
                    kAddressReplacements, u"a_GKb_GLc_Id_He_Jf"},
        ReplaceCase{"ReplacedTextIsNotSearchedAgain", u"aaa", u"aa", u"a", u"aa"},
        ReplaceCase{"LetterCaseCounts", u"A%2f", u"%2F,a", u"x,y", u"A%2f"},
        ReplaceCase{"ItemWithoutReplacementIsSkipped", u"ab", u"a,b", u"x", u"xb"},
        ReplaceCase{"EmptyFindList", u"ab", u"", u"", u"ab"}),
    CaseName);

// Every occurrence of every character in the set is removed; an empty set leaves the text as it
// is.
TEST(RemoveChars, RemovesEveryCharacterOfTheSet) {
    EXPECT_EQ(RemoveChars(u"a-b_c-", u"-_"), u"abc");
    EXPECT_EQ(RemoveChars(u"abc", u""), u"abc");
}

TEST(RemoveList, RemovesTheItemsInListOrder) {
    EXPECT_EQ(RemoveList(u"a<br>b<p>", u"<br>,<p>", u","), u"ab");
    // Removing "bc" first brings "ac" together, which the second item then removes.
    EXPECT_EQ(RemoveList(u"abcc", u"bc,ac", u","), u"");
    EXPECT_EQ(RemoveList(u"abc", u"", u","), u"abc");
}

// Carriage returns, line feeds and tabs are removed, and blanks stay.
TEST(RemoveTabsAndBreaks, KeepsBlanks) {
    EXPECT_EQ(RemoveTabsAndBreaks(u"a\r\nb\tc d\n"), u"abc d");
}

struct NumericCase {
    const char* name;
    std::u16string text;
    bool numeric;
};
void PrintTo(const NumericCase& c, std::ostream* os) { PrintCaseName(c, os); }

class NumericOrZeroTable : public ::testing::TestWithParam<NumericCase> {};

// NumericOrZero both returns and writes back its argument. Numeric text is kept as given,
// surrounding blanks included, and anything else becomes "0".
TEST_P(NumericOrZeroTable, KeepsNumbersAndRewritesTheRestToZero) {
    const auto& c = GetParam();
    // A copy, because the argument is changed in place.
    std::u16string argument = c.text;
    const std::u16string expected = c.numeric ? c.text : u"0";
    EXPECT_EQ(NumericOrZero(argument), expected);
    EXPECT_EQ(argument, expected);
}

// Blanks may surround a number but not split it. A sign, point or exponent must come with digits,
// so "-", "." and "1e" all become "0".
INSTANTIATE_TEST_SUITE_P(
    NumericOrZero, NumericOrZeroTable,
    ::testing::Values(NumericCase{"Whole", u"12", true},
                      NumericCase{"Letters", u"abc", false},
                      NumericCase{"Empty", u"", false},
                      NumericCase{"NegativeDecimal", u"-1.5", true},
                      NumericCase{"PlusSignAndLeadingPoint", u"+.5", true},
                      NumericCase{"SurroundingBlanks", u" 7 ", true},
                      NumericCase{"Exponent", u"1e3", true},
                      NumericCase{"ExponentWithoutDigits", u"1e", false},
                      NumericCase{"PointAlone", u".", false},
                      NumericCase{"SignAlone", u"-", false},
                      NumericCase{"TrailingLetters", u"12abc", false},
                      NumericCase{"BlankInside", u"1 2", false}),
    CaseName);

// Counts how many times the one-character pattern repeats at the start. A pattern that is empty or
// longer than one character gives 0, and letter case must match.
TEST(CountLeadingChar, CountsLeadingRepeats) {
    EXPECT_EQ(CountLeadingChar(u"***a*", u"*"), 3);
    EXPECT_EQ(CountLeadingChar(u"aaa", u"a"), 3);
    EXPECT_EQ(CountLeadingChar(u"abc", u"x"), 0);
    EXPECT_EQ(CountLeadingChar(u"", u"a"), 0);
    EXPECT_EQ(CountLeadingChar(u"aa", u"aa"), 0);  // not exactly one character
    EXPECT_EQ(CountLeadingChar(u"aa", u""), 0);
    EXPECT_EQ(CountLeadingChar(u"Aa", u"a"), 0);
}

}  // namespace
}  // namespace kb
