/*
 * Tests two string helpers with a table of cases each. Unquote removes one pair of outer quotes
 * and collapses doubled quotes, and PadLeftFixed trims, pads on the left and then keeps the
 * rightmost width characters. Each table row carries a name, which gtest uses to name the test and
 * which PrintCaseName prints on failure.
 */
#include <gtest/gtest.h>

#include "foundation/CommonSplit.h"
#include "tests/foundation/TestPrinting.h"

namespace kb {
namespace {

struct UnquoteCase {
    const char* name;
    std::u16string text;
    std::u16string expected;
};
// Sends gtest's printing of a row through PrintCaseName instead of dumping its fields.
void PrintTo(const UnquoteCase& c, std::ostream* os) { PrintCaseName(c, os); }

class UnquoteTable : public ::testing::TestWithParam<UnquoteCase> {};

TEST_P(UnquoteTable, RemovesOnePairOfEnclosingQuotes) {
    // Per the rows, a lone quote or a pair with nothing between them gives an empty string. Text
    // that does not start and end with a quote, including text with blanks outside the quotes,
    // comes back unchanged.
    EXPECT_EQ(Unquote(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Unquote, UnquoteTable,
    ::testing::Values(UnquoteCase{"Empty", u"", u""},
                      UnquoteCase{"Quoted", u"\"a b\"", u"a b"},
                      UnquoteCase{"DoubledQuoteBecomesOne", u"\"a\"\"b\"", u"a\"b"},
                      UnquoteCase{"PairOfQuotesIsEmpty", u"\"\"", u""},
                      UnquoteCase{"LoneQuoteIsEmpty", u"\"", u""},
                      UnquoteCase{"DoubledQuotesCollapseFirst", u"\"\"\"\"", u""},
                      UnquoteCase{"OnlyTheOuterPairGoes", u"\"a\" \"b\"", u"a\" \"b"},
                      UnquoteCase{"NotQuotedStaysAsItIs", u"a\"\"b", u"a\"\"b"},
                      UnquoteCase{"QuoteOnlyAtTheFront", u"\"abc", u"\"abc"},
                      UnquoteCase{"QuoteOnlyAtTheEnd", u"abc\"", u"abc\""},
                      UnquoteCase{"BlanksOutsideTheQuotesStay", u" \"a\" ", u" \"a\" "}),
    [](const auto& info) { return std::string(info.param.name); });

struct PadCase {
    const char* name;
    std::u16string value;
    std::u16string pad;
    // Result length, counted in characters; the rows show that 0 gives an empty string.
    int32_t width;
    std::u16string expected;
};
void PrintTo(const PadCase& c, std::ostream* os) { PrintCaseName(c, os); }

class PadLeftFixedTable : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadLeftFixedTable, GivesTheRightmostWidthCharacters) {
    const auto& c = GetParam();
    // "12345" at width 4 keeps its last four characters, "2345". The empty-value row comes out one
    // character short, "000" for width 4, and only the first character of the pad text is ever
    // used.
    EXPECT_EQ(PadLeftFixed(c.value, c.pad, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PadLeftFixed, PadLeftFixedTable,
    ::testing::Values(PadCase{"ShortValueIsPadded", u"7", u"0", 4, u"0007"},
                      PadCase{"LongValueKeepsItsRightEnd", u"12345", u"0", 4, u"2345"},
                      PadCase{"ExactWidthStays", u"0012", u"0", 4, u"0012"},
                      PadCase{"EmptyValueGivesOneLessThanWidth", u"", u"0", 4, u"000"},
                      PadCase{"ValueIsTrimmedFirst", u" 12 ", u"0", 4, u"0012"},
                      PadCase{"FirstCharacterOfPadTextPads", u"5", u"ab", 3, u"aa5"},
                      PadCase{"WidthOne", u"42", u"0", 1, u"2"},
                      PadCase{"WidthBelowOneGivesNothing", u"42", u"0", 0, u""}),
    [](const auto& info) { return std::string(info.param.name); });

// The numeric overload gives the same result as the text one: 12345 also loses its leading digit
// at width 4, and 0 pads to "0000".
TEST(PadLeftFixed, FormatsNumbers) {
    EXPECT_EQ(PadLeftFixed(7, u"0", 4), u"0007");
    EXPECT_EQ(PadLeftFixed(12345, u"0", 4), u"2345");
    EXPECT_EQ(PadLeftFixed(999, u"0", 3), u"999");
    EXPECT_EQ(PadLeftFixed(0, u"0", 4), u"0000");
}

}  // namespace
}  // namespace kb
