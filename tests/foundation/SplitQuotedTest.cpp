/*
 * Tests SplitQuoted in its two behaviours and GetField. The simple mode, with one delimiter and no
 * quote characters, counts each run of delimiters as one and always trims. The general mode gives
 * N−1 empty items for a run of N delimiters between items, keeps quoted or bracketed runs whole,
 * and honours the flags for keeping delimiters, merging runs, trimming, keeping a leading empty
 * item and the start position. Each table row is named after its field, and CaseName turns that
 * name into the gtest test name.
 */
#include "foundation/CommonSplit.h"

#include <gtest/gtest.h>

#include "tests/foundation/TestPrinting.h"

namespace kb {
namespace {

// The default StringArray, which rows expect when the split produces nothing at all, as opposed to
// a single empty item.
const StringArray kUnallocated;

// gtest needs each test name to be unique within its instantiation and made only of letters,
// digits and underscores, which the CamelCase row names satisfy.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// One delimiter character and no quote characters.
struct SimpleCase {
    const char* name;
    std::u16string text;
    bool keepDelimiters;
    StringArray expected;
};
void PrintTo(const SimpleCase& c, std::ostream* os) { PrintCaseName(c, os); }


class SplitQuotedSimpleMode : public ::testing::TestWithParam<SimpleCase> {};

TEST_P(SplitQuotedSimpleMode, CutsAtTheDelimiter) {
    const auto& c = GetParam();
    // The trim flag is off and the start position points past the first item: the simple
    // mode trims every item anyway and always starts at the beginning.
    EXPECT_EQ(SplitQuoted(c.text, u",", c.keepDelimiters, false, false, false, u"", u"", 3),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    SplitQuoted, SplitQuotedSimpleMode,
    ::testing::Values(
        SimpleCase{"TwoItems", u"a,b", false, {u"a", u"b"}},
        SimpleCase{"RunOfDelimitersCountsAsOne", u"a,,,b", false, {u"a", u"b"}},
        SimpleCase{"LeadingDelimiterGivesEmptyFirstItem", u",a", false, {u"", u"a"}},
        SimpleCase{"TrailingDelimitersGiveOneEmptyLastItem", u"a,,", false, {u"a", u""}},
        SimpleCase{"BlankBetweenDelimitersIsAnEmptyItem", u"a, ,b", false, {u"a", u"", u"b"}},
        SimpleCase{"ItemsAreTrimmedOfBlanksOnly", u" a\t , b ", false, {u"a\t", u"b"}},
        SimpleCase{"KeptDelimiterFollowsItsItem", u"a,,b,", true, {u"a", u",", u"b", u",", u""}}),
    CaseName);

// Everything else: several delimiter characters, or quote characters.
struct GeneralCase {
    // The fields are in the order of SplitQuoted's arguments, and the defaults give the common
    // general case: a double quote as both opener and closer, start at 1, all flags off.
    const char* name;
    std::u16string text;
    std::u16string delimiters;
    StringArray expected;
    bool keepDelimiters = false;
    bool mergeRuns = false;
    bool trim = false;
    bool keepLeadingEmpty = false;
    std::u16string openers = u"\"";
    std::u16string closers = u"\"";
    // Counted from 1: in "xx,a,b", start 4 is the 'a', so the scan skips "xx,".
    int32_t start = 1;
};
void PrintTo(const GeneralCase& c, std::ostream* os) { PrintCaseName(c, os); }


class SplitQuotedGeneralMode : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(SplitQuotedGeneralMode, KeepsQuotedRunsAndCleansDelimiters) {
    const auto& c = GetParam();
    // Designated initializers set only the fields that differ from the defaults, so each row shows
    // just what it tests.
    EXPECT_EQ(SplitQuoted(c.text, c.delimiters, c.keepDelimiters, c.mergeRuns, c.trim,
                          c.keepLeadingEmpty, c.openers, c.closers, c.start),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, SplitQuotedGeneralMode,
    ::testing::Values(
        GeneralCase{.name = "KeepsBlanksInsideQuotes",
                    .text = u"/ps \"a b\" /pu x",
                    .delimiters = u" ",
                    .expected = {u"/ps", u"\"a b\"", u"/pu", u"x"},
                    .trim = true},
        GeneralCase{.name = "TwoBlanksGiveOneEmptyItem",
                    .text = u"a  b",
                    .delimiters = u" ",
                    .expected = {u"a", u"", u"b"},
                    .trim = true},
        GeneralCase{.name = "QuotedRunJoinsTheWordAroundIt",
                    .text = u"ab\"c d\"e f",
                    .delimiters = u" ",
                    .expected = {u"ab\"c d\"e", u"f"},
                    .trim = true}),
    CaseName);

// A single leading or trailing delimiter gives no item, while a run of two at either end gives one
// empty item. keepLeadingEmpty adds exactly one more empty item at the front.
INSTANTIATE_TEST_SUITE_P(
    CommaList, SplitQuotedGeneralMode,
    ::testing::Values(
        GeneralCase{.name = "SingleLeadingDelimiterGivesNothing",
                    .text = u",a", .delimiters = u",", .expected = {u"a"}},
        GeneralCase{.name = "LeadingRunOfTwoGivesOneEmptyItem",
                    .text = u",,a", .delimiters = u",", .expected = {u"", u"a"}},
        GeneralCase{.name = "SingleTrailingDelimiterGivesNothing",
                    .text = u"a,", .delimiters = u",", .expected = {u"a"}},
        GeneralCase{.name = "TrailingRunOfTwoGivesOneEmptyItem",
                    .text = u"a,,", .delimiters = u",", .expected = {u"a", u""}},
        GeneralCase{.name = "RunOfThreeBetweenItemsGivesTwoEmptyItems",
                    .text = u"a,,,b", .delimiters = u",", .expected = {u"a", u"", u"", u"b"}},
        GeneralCase{.name = "DelimiterInsideQuotesStays",
                    .text = u"\"x,y\",z", .delimiters = u",", .expected = {u"\"x,y\"", u"z"}},
        GeneralCase{.name = "UnclosedQuoteRunsToTheEnd",
                    .text = u"\"x,y", .delimiters = u",", .expected = {u"\"x,y"}},
        GeneralCase{.name = "ItemsKeepBlanksWithoutTrimFlag",
                    .text = u" a , b", .delimiters = u",", .expected = {u" a ", u" b"}},
        GeneralCase{.name = "TrimFlagTrimsEveryItem",
                    .text = u" a , b", .delimiters = u",", .expected = {u"a", u"b"}, .trim = true},
        GeneralCase{.name = "KeepLeadingEmptyKeepsSingleLeadingDelimiter",
                    .text = u",a", .delimiters = u",", .expected = {u"", u"a"},
                    .keepLeadingEmpty = true},
        GeneralCase{.name = "KeepLeadingEmptyAddsOneToALeadingRun",
                    .text = u",,a", .delimiters = u",", .expected = {u"", u"", u"a"},
                    .keepLeadingEmpty = true},
        GeneralCase{.name = "MergeRunsLeavesNoEmptyItem",
                    .text = u",a,,b,", .delimiters = u",", .expected = {u"a", u"b"},
                    .mergeRuns = true},
        GeneralCase{.name = "MergeRunsOfOnlyDelimitersIsUnallocated",
                    .text = u",", .delimiters = u",", .expected = kUnallocated,
                    .mergeRuns = true},
        GeneralCase{.name = "KeepDelimitersMakesEachAnItem",
                    .text = u"a,,b", .delimiters = u",", .expected = {u"a", u",", u",", u"b"},
                    .keepDelimiters = true},
        GeneralCase{.name = "KeepAndMergeJoinsARunBetweenItems",
                    .text = u"a,,b", .delimiters = u",", .expected = {u"a", u",,", u"b"},
                    .keepDelimiters = true, .mergeRuns = true},
        GeneralCase{.name = "KeepAndMergeJoinsATrailingRun",
                    .text = u"a,,", .delimiters = u",", .expected = {u"a", u",,"},
                    .keepDelimiters = true, .mergeRuns = true},
        GeneralCase{.name = "ScanBeginsAtStartPosition",
                    .text = u"xx,a,b", .delimiters = u",", .expected = {u"a", u"b"}, .start = 4},
        GeneralCase{.name = "StartBeyondTheTextIsUnallocated",
                    .text = u"a,b", .delimiters = u",", .expected = kUnallocated, .start = 9}),
    CaseName);

// Every character of the delimiter set splits, and a mixed run such as ",;" behaves like a run of
// one character. Openers and closers are matched by position, so "(" with ")" nests.
INSTANTIATE_TEST_SUITE_P(
    OtherDelimitersAndQuotes, SplitQuotedGeneralMode,
    ::testing::Values(
        GeneralCase{.name = "EveryCharacterOfTheSetDelimits",
                    .text = u"a;b,c", .delimiters = u",;", .expected = {u"a", u"b", u"c"},
                    .openers = u"", .closers = u""},
        GeneralCase{.name = "MixedRunGivesEmptyItems",
                    .text = u"a,;b", .delimiters = u",;", .expected = {u"a", u"", u"b"},
                    .openers = u"", .closers = u""},
        GeneralCase{.name = "NestedBracketsStayOneItem",
                    .text = u"f(a (b c) d) e", .delimiters = u" ",
                    .expected = {u"f(a (b c) d)", u"e"}, .openers = u"(", .closers = u")"},
        GeneralCase{.name = "OpenerWithoutPairedCloserRunsToTheEnd",
                    .text = u"a (b c", .delimiters = u" ", .expected = {u"a", u"(b c"},
                    .openers = u"\"(", .closers = u"\""}),
    CaseName);

struct NoDelimiterCase {
    const char* name;
    std::u16string text;
    std::u16string delimiters;
    // The single expected item, already trimmed.
    std::u16string item;
};
void PrintTo(const NoDelimiterCase& c, std::ostream* os) { PrintCaseName(c, os); }


class SplitQuotedWithoutDelimiter : public ::testing::TestWithParam<NoDelimiterCase> {};

TEST_P(SplitQuotedWithoutDelimiter, GivesTheTrimmedTextAsOneItem) {
    const auto& c = GetParam();
    // Trim flag off, merge on, quotes given: none of it matters without a delimiter.
    const StringArray expected{c.item};
    // Empty text gives one empty item, not kUnallocated, unlike the merge and
    // start-beyond-the-text cases of the general mode.
    EXPECT_EQ(SplitQuoted(c.text, c.delimiters, false, true, false, false, u"\"", u"\"", 5),
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    SplitQuoted, SplitQuotedWithoutDelimiter,
    ::testing::Values(NoDelimiterCase{"EmptyText", u"", u",", u""},
                      NoDelimiterCase{"BlankText", u"   ", u",", u""},
                      NoDelimiterCase{"NoDelimiterInText", u"  a b  ", u",", u"a b"},
                      NoDelimiterCase{"EmptyDelimiterSet", u" a,b ", u"", u"a,b"}),
    CaseName);

// Builds "w0000 w0001 … w2999 " followed by a quoted pair of words, giving a long text split in
// both modes.
TEST(SplitQuoted, SplitsThousandsOfWordsWhole) {
    std::u16string text;
    for (int i = 0; i < 3000; ++i) {
        text += u'w';
        text += PadLeftFixed(i, u"0", 4);
        text += u' ';
    }
    text += u"\"last one\"";

    // No quote characters, so this call takes the simple mode: 3000 words, then "\"last" and
    // "one\"" as two items, 3002 in all, counted from index 0.
    const StringArray simple = SplitQuoted(text, u" ", false, false, true, false, u"", u"", 1);
    ASSERT_EQ(simple.Count(), 3002);
    EXPECT_EQ(simple[2999], u"w2999");
    EXPECT_EQ(simple[3001], u"one\"");

    // With double quotes given, the last two words stay one item, quotes included, which makes
    // 3001.
    const StringArray quoted = SplitQuoted(text, u" ", false, false, true, false, u"\"", u"\"", 1);
    ASSERT_EQ(quoted.Count(), 3001);
    EXPECT_EQ(quoted[2999], u"w2999");
    EXPECT_EQ(quoted[3000], u"\"last one\"");
}

struct FieldCase {
    const char* name;
    std::u16string text;
    std::u16string delimiters;
    // Counted from 0; an index past the last item, or a negative one, gives an empty string.
    int32_t index;
    bool trim;
    std::u16string expected;
};
void PrintTo(const FieldCase& c, std::ostream* os) { PrintCaseName(c, os); }


class GetFieldPicksAnItem : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GetFieldPicksAnItem, ByIndex) {
    const auto& c = GetParam();
    // "a,,b" at index 1 gives "b", because GetField counts a run of delimiters as one. A
    // one-character delimiter trims even with trim off.
    EXPECT_EQ(GetField(c.text, c.delimiters, c.index, c.trim), c.expected);
}

// The NUL row is built with an explicit length of 3, because the literal's embedded NUL would
// otherwise end the string after "a".
INSTANTIATE_TEST_SUITE_P(
    GetField, GetFieldPicksAnItem,
    ::testing::Values(FieldCase{"NodeKeyNumber", u"Context_0012", u"_", 1, true, u"0012"},
                      FieldCase{"VersionPart", u"6.1.7601", u".", 2, true, u"7601"},
                      FieldCase{"IndexBeyondTheLastItem", u"a", u",", 1, true, u""},
                      FieldCase{"RunOfDelimitersCountsAsOne", u"a,,b", u",", 1, true, u"b"},
                      FieldCase{"OneCharacterDelimiterTrimsAlways", u" a , b", u",", 0, false,
                                u"a"},
                      FieldCase{"RangeUpperBound", u"10~50", u"~", 1, true, u"50"},
                      FieldCase{"NulDelimiter", std::u16string(u"a\0b", 3), std::u16string(1, u'\0'),
                                1, true, u"b"},
                      FieldCase{"SeveralDelimiterCharacters", u"a;b,c", u",;", 2, true, u"c"},
                      FieldCase{"NegativeIndex", u"a,b", u",", -1, true, u""}),
    CaseName);

}  // namespace
}  // namespace kb
